/*
 * Forwards coin and save operations to the one record held by the component, which Save passes to
 * SaveFile::Write as it then stands.
 */
#include "tools/SaveBindings.h"

#include "saved-state/SaveFile.h"

void SaveBindings::Load() {
  save.Load();
}

std::string SaveBindings::CoinsText() {
  return save.LoadCoinsText();
}

void SaveBindings::AddCoins(int amount) {
  save.AddCoins(amount);
}

void SaveBindings::SpendCoins(int amount) {
  save.SpendCoins(amount);
}

void SaveBindings::Save() {
  SaveFile::Write(save);
}
