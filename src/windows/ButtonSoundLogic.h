#pragma once
// The sound on/off toggle of the start screen with its two indicators.
#include "platform/core/Object.h"
#include "saved-state/SaveValue.h"

class ButtonSoundLogic : public platform::Component {
 public:
  SaveValue newsaves;
  platform::GameObject* iftrue = nullptr;  // shown while the sound is on
  platform::GameObject* ifalse = nullptr;  // shown while the sound is off
  bool soundFlags = true;

  void Start() override;
  // Bound to the toggle button: flips the setting and saves it.
  void IftrueOrfalse();

 private:
  void Flags(bool boo1, bool boo2);
};
