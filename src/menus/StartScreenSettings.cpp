#include "menus/StartScreenSettings.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "platform/core/Utf8.h"

using T = GameTables;

int StartScreenSettings::tileSize = 1;

void StartScreenSettings::Start() {
  save.Load();
  tileSize = save.tileSize;
  // Switched without notifying, so that showing the saved size never counts as a choice.
  if (tileSize != 0) {
    if (standardToggle) standardToggle->SetIsOnWithoutNotify(false);
  } else {
    if (bigToggle) bigToggle->SetIsOnWithoutNotify(false);
  }
  const int L = Languages::CurrentTableIndex();
  if (languageLabel) languageLabel->text = utf8::ToLower(T::languageLabel[L]);
  if (chooseSizeLabel) chooseSizeLabel->text = std::string(T::chooseTileSize[L]);
  if (standardLabel) standardLabel->text = std::string(T::standardTiles[L]);
  if (bigLabel) bigLabel->text = std::string(T::bigTiles[L]);
  if (playLabel) playLabel->text = std::string(T::play[L]);
}

void StartScreenSettings::ChooseStandard() {
  Choose(0);
}
void StartScreenSettings::ChooseBig() {
  Choose(1);
}

void StartScreenSettings::Choose(int size) {
  save.Load();
  save.tileSize = size;
  save.Save();
  tileSize = size;
  if (standardToggle) standardToggle->SetIsOnWithoutNotify(size == 0);
  if (bigToggle) bigToggle->SetIsOnWithoutNotify(size == 1);
}

void StartScreenSettings::BindToggles() {
  // A press on a toggle that is on still reports `true` (allowSwitchOff is off), so picking the
  // size in force saves it again, as a choice should.
  if (standardToggle) {
    standardToggle->allowSwitchOff = false;
    standardToggle->onValueChanged.AddListener([this](bool on) {
      if (on) ChooseStandard();
    });
  }
  if (bigToggle) {
    bigToggle->allowSwitchOff = false;
    bigToggle->onValueChanged.AddListener([this](bool on) {
      if (on) ChooseBig();
    });
  }
}
