/*
 * Shows one of two indicators for the saved sound setting and flips that setting on request.
 */
#include "windows/ButtonSoundLogic.h"

void ButtonSoundLogic::Start() {
  save.Load();
  ShowIndicators(save.soundOn, !save.soundOn);
  soundOn = save.soundOn;
}

void ButtonSoundLogic::Toggle() {
  // Reloading first keeps the Save below from writing back values that went stale since Start.
  save.Load();
  soundOn = !soundOn;
  ShowIndicators(soundOn, !soundOn);
  save.soundOn = soundOn;
  save.Save();
}

void ButtonSoundLogic::ShowIndicators(bool boo1, bool boo2) {
  if (onIndicator) onIndicator->SetActive(boo1);
  if (offIndicator) offIndicator->SetActive(boo2);
}
