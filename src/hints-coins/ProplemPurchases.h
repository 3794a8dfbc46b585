#pragma once
// The texts of the window shown when the store cannot sell a pack.
#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"

class ProplemPurchases : public platform::Component {
 public:
  platform::Text* uppanel = nullptr;    // title
  platform::Text* reglament = nullptr;  // message
  platform::Text* ok = nullptr;         // button label

  void Start() override;
};
