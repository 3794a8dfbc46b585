#include "windows/Click.h"

#include "platform/core/Log.h"
#include "platform/ui/Audio.h"

bool Click::souStatus = false;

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
  newsaves.LoadSave();
  souStatus = newsaves.sound;
}

void Click::ClickSou() {
  PlayOrStop(souStatus);
}

void Click::ClickSou2() {
  newsaves.LoadSave();
  PlayOrStop(newsaves.sound);
}
