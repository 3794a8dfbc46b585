/*
 * Finds the sound source by its object's name on each call, then plays or stops it. Play goes by
 * the shared flag last set in Start; PlayBySavedSetting reads the save anew and leaves that flag
 * alone.
 */
#include "windows/ClickSound.h"

#include "platform/core/Log.h"
#include "platform/ui/Audio.h"

bool ClickSound::enabled = false;

namespace {
void PlayOrStop(bool on) {
  platform::GameObject* holder = platform::FindObject(ClickSound::kSoundObject);
  platform::AudioSource* source =
      holder ? holder->GetComponentInChildren<platform::AudioSource>() : nullptr;
  if (!source) {
    platform::Log::Error(std::string("no sound source on an object named \"") +
                         ClickSound::kSoundObject + "\": the click stays silent");
    return;
  }
  if (on) {
    source->Play();
  } else {
    source->Stop();
  }
}
}  // namespace

void ClickSound::Start() {
  save.Load();
  enabled = save.soundOn;
}

void ClickSound::Play() {
  PlayOrStop(enabled);
}

void ClickSound::PlayBySavedSetting() {
  // A static method has no component whose `save` it could load, hence the local record.
  SaveRecord saved;
  saved.Load();
  PlayOrStop(saved.soundOn);
}
