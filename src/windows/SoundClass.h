#pragma once
// The board's level-complete sound hook: the scene decides what listens.
#include "platform/core/Object.h"
#include "platform/ui/Controls.h"

class SoundClass : public platform::Component {
 public:
  struct Sound : platform::Event<> {};
  Sound soundS;
  void ClickSound() { soundS.Invoke(); }
};
