#pragma once
// Keeps the sound object alive from scene to scene. A scene that is entered again builds its
// sound object again; the copy that finds one already kept under the same name goes away, so
// there is only ever one.
#include "platform/core/Object.h"

class KeptSoundObject : public platform::Component {
 public:
  void Start() override;
};
