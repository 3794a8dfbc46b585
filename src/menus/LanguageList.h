#pragma once
// The language scene: creates the save file on the first run, publishes the interface language
// for the whole run (Languages::current), and shows the list of the seven languages when none
// has been chosen yet.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "saved-state/SaveRecord.h"

class LanguageList : public platform::Component {
 public:
  platform::GameObject* list = nullptr;       // the buttons are created under it
  platform::Prefab buttonTemplate;            // a language button, carrying a LanguageButton
  platform::GameObject* window = nullptr;     // the window holding the list
  std::vector<platform::Color> buttonColors;  // button colours by language index
  SaveRecord save;                            // read at start, written with the choice

  void Start() override;
  void AddLanguageButton(int language);

 private:
  void Choose(int language);
};
