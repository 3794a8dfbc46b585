#include "tools/SaveBindings.h"

#include "saved-state/SaveFile.h"

void SaveBindings::Load() {
  save.Load();
}

std::string SaveBindings::CoinsText() {
  return save.LoadCoinsText();
}

void SaveBindings::PlusCoins(int val, bool added) {
  if (added) {
    save.AddCoins(val);
  } else {
    save.SpendCoins(val);
  }
}

void SaveBindings::Save() {
  SaveFile::Write(save);
}
