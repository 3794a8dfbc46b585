#pragma once
// A wrapper around a SaveValue for binding coin and save operations to controls in the scenes.
#include <string>

#include "platform/core/Object.h"
#include "saved-state/SaveValue.h"

class SaveManagement : public platform::Component {
 public:
  SaveValue save;

  void Load();
  std::string CoinsText();
  void PlusCoins(int val, bool added);
  void Save();
};
