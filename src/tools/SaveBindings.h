#pragma once
// A wrapper around a SaveRecord for binding coin and save operations to controls in the scenes.
#include <string>

#include "platform/core/Object.h"
#include "saved-state/SaveRecord.h"

class SaveBindings : public platform::Component {
 public:
  SaveRecord save;  // the record the bound operations load, change and write

  void Load();
  std::string CoinsText();
  void AddCoins(int amount);
  void SpendCoins(int amount);
  void Save();
};
