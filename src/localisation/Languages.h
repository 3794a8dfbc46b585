#pragma once
// The language scene: creates the save file on the first run, publishes the interface language
// for the whole run in `translate`, and shows the list of the seven languages when none has
// been chosen yet.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "saved-state/SaveRecord.h"

class Languages : public platform::Component {
 public:
  platform::GameObject* list = nullptr;       // the buttons are created under it
  platform::Prefab buttonTemplate;            // a language button, carrying a LanguageButton
  platform::GameObject* window = nullptr;     // the window holding the list
  std::vector<platform::Color> buttonColors;  // button colours by language index
  SaveRecord save;
  std::array<std::string, 7> languageNames = {"English",   "Français", "Русский", "Español",
                                              "Português", "Deutsch",  "Italiano"};

  // The language in force, 0..6; 0 until the language scene sets it.
  static int current;

  static constexpr int kStartScene = 3;

  void Start() override;
  void AddLanguageButton(int indexbut);

  // `translate` as a table index: itself when it names one of the seven languages, else 0.
  static int CurrentTableIndex();

 private:
  void Choose(int index);
};
