/*
 * Keeps the two indicators opposite to each other and in step with soundOn, which Start takes from
 * the save.
 */
#include "windows/SoundToggle.h"

void SoundToggle::Start() {
  save.Load();
  ShowIndicators(save.soundOn, !save.soundOn);
  soundOn = save.soundOn;
}

void SoundToggle::Toggle() {
  // Reloaded so that saving writes back the record's other fields as last stored.
  save.Load();
  soundOn = !soundOn;
  ShowIndicators(soundOn, !soundOn);
  save.soundOn = soundOn;
  save.Save();
}

void SoundToggle::ShowIndicators(bool on, bool off) {
  if (!wiring_.Check(*this, "SoundToggle",
                     {{"onIndicator", onIndicator}, {"offIndicator", offIndicator}}))
    return;
  onIndicator->SetActive(on);
  offIndicator->SetActive(off);
}
