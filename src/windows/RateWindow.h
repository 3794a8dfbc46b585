#pragma once
// The invitation to rate the game: its texts in the current language, and the rate button that
// remembers the answer before it opens the game's page in the app store.
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveRecord.h"

class RateWindow : public platform::Component {
 public:
  platform::Text* title = nullptr;        // title
  platform::Text* message = nullptr;      // the invitation
  platform::Text* rateLabel = nullptr;    // label of the rate button
  platform::Text* closeLabel = nullptr;   // label of the close button
  platform::GameObject* panel = nullptr;  // the panel whose own animation plays the opening
  SaveRecord save;
  std::string appId;  // the game's identifier in the app store

  void Start() override;
  // Writes the texts in the interface language; the scene calls it as it builds the hidden
  // window too, so that the window reads right in the very frame it opens.
  void WriteTexts();
  // The rate button: saves `rate` = true, then opens the store page.
  void Rate();

 private:
  platform::Wiring wiring_;
};
