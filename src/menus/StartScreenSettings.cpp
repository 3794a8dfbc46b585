#include "menus/StartScreenSettings.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "platform/core/Utf8.h"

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
  const int lang = Languages::CurrentTableIndex();
  languageLabel->text = utf8::ToLower(GameTables::languageLabel[lang]);
  chooseSizeLabel->text = std::string(GameTables::chooseTileSize[lang]);
  standardLabel->text = std::string(GameTables::standardTiles[lang]);
  bigLabel->text = std::string(GameTables::bigTiles[lang]);
  playLabel->text = std::string(GameTables::play[lang]);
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
