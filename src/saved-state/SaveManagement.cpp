#include "saved-state/SaveManagement.h"

#include "saved-state/SavesXMLLogic.h"

void SaveManagement::LoadSave() {
  newsaves.LoadSave();
}

std::string SaveManagement::HowManyCoins() {
  return newsaves.LoadSaveCoins();
}

void SaveManagement::PlusCoins(int val, bool added) {
  if (added) {
    newsaves.ChangeCoins(val);
  } else {
    newsaves.Change_Coins(val);
  }
}

void SaveManagement::ValueSave() {
  SavesXMLLogic::SavesValues(newsaves);
}
