#include "windows/ButtonSoundLogic.h"

void ButtonSoundLogic::Start() {
  newsaves.LoadSave();
  Flags(newsaves.sound, !newsaves.sound);
  soundFlags = newsaves.sound;
}

void ButtonSoundLogic::IftrueOrfalse() {
  newsaves.LoadSave();
  soundFlags = !soundFlags;
  Flags(soundFlags, !soundFlags);
  newsaves.sound = soundFlags;
  newsaves.ValueSave();
}

void ButtonSoundLogic::Flags(bool boo1, bool boo2) {
  if (iftrue) iftrue->SetActive(boo1);
  if (ifalse) ifalse->SetActive(boo2);
}
