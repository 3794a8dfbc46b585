#pragma once
// The texts of the window that thanks the player for a purchase.
#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Graphics.h"

class ThankYouWindow : public platform::Component {
 public:
  platform::Text* title = nullptr;    // title
  platform::Text* message = nullptr;  // message
  platform::Text* okLabel = nullptr;  // button label

  void Start() override;
  // Writes the texts in the interface language; the scene calls it as it builds the hidden
  // window too, so that the window reads right in the very frame it opens.
  void WriteTexts();

 private:
  platform::Wiring wiring_;
};
