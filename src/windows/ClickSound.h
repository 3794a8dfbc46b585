#pragma once
// The click sound of every tap on a tile or a button, played by the saved sound setting. The
// sound is the first source on the kept object named "soundgame".
#include "platform/core/Object.h"
#include "saved-state/SaveRecord.h"

class ClickSound : public platform::Component {
 public:
  SaveRecord save;  // the sound setting, read at start
  // The sound setting as read when the last ClickSound component started; false before any did.
  static bool enabled;

  void Start() override;

  // Plays the click from its start when `enabled` is true, stops it otherwise.
  static void Play();
  // The same by the setting saved right now: the buttons of the scenes, the sound toggle
  // among them, which clicks when it turns the sound on and not when it turns it off.
  static void PlayBySavedSetting();

  static constexpr const char* kSoundObject = "soundgame";
};
