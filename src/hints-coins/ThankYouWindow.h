#pragma once
// The texts of the window that thanks the player for a purchase.
#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"

class ThankYouWindow : public platform::Component {
 public:
  platform::Text* title = nullptr;    // title
  platform::Text* message = nullptr;  // message
  platform::Text* okLabel = nullptr;  // button label

  void Start() override;
};
