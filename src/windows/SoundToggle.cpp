#include "windows/SoundToggle.h"

void SoundToggle::Start() {
  save.Load();
  ShowIndicators(save.soundOn, !save.soundOn);
  soundOn = save.soundOn;
}

void SoundToggle::Toggle() {
  save.Load();
  soundOn = !soundOn;
  ShowIndicators(soundOn, !soundOn);
  save.soundOn = soundOn;
  save.Save();
}

void SoundToggle::ShowIndicators(bool boo1, bool boo2) {
  if (onIndicator) onIndicator->SetActive(boo1);
  if (offIndicator) offIndicator->SetActive(boo2);
}
