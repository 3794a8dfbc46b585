#include "windows/Click.h"

#include "platform/core/Log.h"
#include "platform/ui/Audio.h"

void Click::Start() {
  newsaves.LoadSave();
  souStatus = newsaves.sound;
}

void Click::ClickSou() {
  platform::GameObject* holder = platform::FindObject("soundgame");
  platform::AudioSource* source =
      holder ? holder->GetComponentInChildren<platform::AudioSource>(true) : nullptr;
  if (!source) {
    // A scene without the sound object is a setting-up fault; the press itself still counts.
    platform::Log::Error("click sound: no object \"soundgame\" with a sound source");
    return;
  }
  if (souStatus) {
    source->Play();
  } else {
    source->Stop();
  }
}
