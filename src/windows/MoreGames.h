#pragma once
// The link to the maker's other games: its label, and the maker's page in the app store.
#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Graphics.h"

class MoreGames : public platform::Component {
 public:
  platform::Text* label = nullptr;  // the link's caption

  void Start() override;
  void OpenDeveloperPage();

 private:
  platform::Wiring wiring_;
};
