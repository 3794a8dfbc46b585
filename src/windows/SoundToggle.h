#pragma once
// The sound on/off toggle of the start screen with its two indicators.
#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "saved-state/SaveRecord.h"

class SoundToggle : public platform::Component {
 public:
  SaveRecord save;
  platform::GameObject* onIndicator = nullptr;   // shown while the sound is on
  platform::GameObject* offIndicator = nullptr;  // shown while the sound is off
  bool soundOn = true;

  void Start() override;
  // Bound to the toggle button: flips the setting and saves it.
  void Toggle();

 private:
  void ShowIndicators(bool on, bool off);
  platform::Wiring wiring_;
};
