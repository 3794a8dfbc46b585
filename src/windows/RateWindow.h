#pragma once
// The invitation to rate the game: its texts in the current language, and the rate button that
// remembers the answer before it opens the game's page in the app store.
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveValue.h"

class RateWindow : public platform::Component {
 public:
  platform::Text* uppanel = nullptr;        // title
  platform::Text* reglament = nullptr;      // the invitation
  platform::Text* rate = nullptr;           // label of the rate button
  platform::Text* glose = nullptr;          // label of the close button
  platform::GameObject* iwindow = nullptr;  // the panel whose own animation plays the opening
  SaveValue newsaves;
  std::string openurl;  // the game's identifier in the app store

  void Start() override;
  // The rate button: saves `rate` = true, then opens the store page.
  void OpenUrl();
};
