#pragma once
// The click sound of taps on tiles and list buttons, played by the saved sound setting. The
// sound is the first source on the kept object named "soundgame".
#include "platform/core/Object.h"
#include "saved-state/SaveRecord.h"

class ClickSound : public platform::Component {
 public:
  SaveRecord save;
  // The sound setting as read when the last ClickSound component started; false before any did.
  static bool enabled;

  void Start() override;

  // Plays the click from its start when `enabled` is true, stops it otherwise.
  static void Play();
  // The same by the setting saved right now.
  void PlayBySavedSetting();

  static constexpr const char* kSoundObject = "soundgame";
};
