#pragma once
// The hint panel's texts: the three offers in the current language and the prices of the two
// paid ones on the level in play.
#include <array>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Graphics.h"

class HintPanelTexts : public platform::Component {
 public:
  platform::Text* title = nullptr;               // the panel title
  std::array<platform::Text*, 3> captions{};     // large captions, in offer order
  std::array<platform::Text*, 3> subCaptions{};  // small captions under them
  std::vector<platform::Text*> prices;           // prices: 0 small hint, 1 big hint
  platform::Text* freeLabel = nullptr;           // price label of the free shuffle

  void Start() override;

 private:
  platform::Wiring wiring_;
};
