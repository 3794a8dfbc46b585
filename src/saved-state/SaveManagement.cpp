/*
 * Passes calls from scene controls on to the component's own `save`; `added`, not the sign of
 * `val`, picks the direction.
 */
#include "saved-state/SaveManagement.h"

#include "saved-state/SavesXMLLogic.h"

void SaveManagement::Load() {
  save.Load();
}

std::string SaveManagement::CoinsText() {
  return save.LoadCoinsText();
}

void SaveManagement::PlusCoins(int val, bool added) {
  if (added) {
    save.AddCoins(val);
  } else {
    save.SpendCoins(val);
  }
}

void SaveManagement::Save() {
  SavesXMLLogic::Write(save);
}
