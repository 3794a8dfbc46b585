#include "menus/StartScreenSettings.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "platform/core/Utf8.h"

using T = GameTables;

int StartScreenSettings::tileSize = 1;

bool StartScreenSettings::Wired() {
  return wiring_.Check(*this, "StartScreenSettings",
                       {{"playLabel", playLabel},
                        {"languageLabel", languageLabel},
                        {"chooseSizeLabel", chooseSizeLabel},
                        {"standardLabel", standardLabel},
                        {"bigLabel", bigLabel},
                        {"standardToggle", standardToggle},
                        {"bigToggle", bigToggle}});
}

void StartScreenSettings::Start() {
  save.Load();
  tileSize = save.tileSize;
  if (!Wired()) return;
  // Switched without notifying, so that showing the saved size never counts as a choice.
  if (tileSize != 0) {
    standardToggle->SetIsOnWithoutNotify(false);
  } else {
    bigToggle->SetIsOnWithoutNotify(false);
  }
  const int L = Languages::CurrentTableIndex();
  languageLabel->text = utf8::ToLower(T::languageLabel[L]);
  chooseSizeLabel->text = std::string(T::chooseTileSize[L]);
  standardLabel->text = std::string(T::standardTiles[L]);
  bigLabel->text = std::string(T::bigTiles[L]);
  playLabel->text = std::string(T::play[L]);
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
  if (!Wired()) return;
  standardToggle->SetIsOnWithoutNotify(size == 0);
  bigToggle->SetIsOnWithoutNotify(size == 1);
}

void StartScreenSettings::BindToggles() {
  // A press on a toggle that is on still reports `true` (allowSwitchOff is off), so picking the
  // size in force saves it again, as a choice should.
  if (!Wired()) return;
  standardToggle->allowSwitchOff = false;
  standardToggle->onValueChanged.AddListener([this](bool on) {
    if (on) ChooseStandard();
  });
  bigToggle->allowSwitchOff = false;
  bigToggle->onValueChanged.AddListener([this](bool on) {
    if (on) ChooseBig();
  });
}
