#pragma once
// The texts of the window that thanks the player for a purchase.
#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"

class ThankyouForbuy : public platform::Component {
 public:
  platform::Text* uppanel = nullptr;    // title
  platform::Text* reglament = nullptr;  // message
  platform::Text* ok = nullptr;         // button label

  void Start() override;
};
