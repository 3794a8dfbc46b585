#pragma once
// The click sound of tiles and list buttons, played on the scene's "soundgame" object by the
// sound setting read when the last Click started.
#include "platform/core/Object.h"
#include "saved-state/SaveValue.h"

class Click : public platform::Component {
 public:
  SaveValue newsaves;
  static inline bool souStatus = false;

  void Start() override;
  static void ClickSou();
};
