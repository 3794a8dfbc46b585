/*
 * Plays or stops the click sound by the sound setting. Start copies the setting from the save into
 * the shared flag that Play uses, while PlayBySavedSetting loads the save again and so follows a
 * change made since.
 */
#include "windows/Click.h"

#include "platform/core/Log.h"
#include "platform/ui/Audio.h"

// While this is false, as before the first Start, Play stops the source.
bool Click::enabled = false;

namespace {
void PlayOrStop(bool on) {
  platform::GameObject* holder = platform::FindObject(Click::kSoundObject);
  platform::AudioSource* source =
      holder ? holder->GetComponentInChildren<platform::AudioSource>() : nullptr;
  if (!source) {
    platform::Log::Error(std::string("no sound source on an object named \"") +
                         Click::kSoundObject + "\": the click stays silent");
    return;
  }
  if (on) {
    source->Play();
  } else {
    source->Stop();
  }
}
}  // namespace

void Click::Start() {
  save.Load();
  enabled = save.soundOn;
}

void Click::Play() {
  PlayOrStop(enabled);
}

void Click::PlayBySavedSetting() {
  save.Load();
  PlayOrStop(save.soundOn);
}
