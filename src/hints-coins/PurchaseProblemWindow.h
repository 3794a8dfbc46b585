#pragma once
// The texts of the window shown when the store cannot sell a pack.
#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"

class PurchaseProblemWindow : public platform::Component {
 public:
  platform::Text* title = nullptr;    // title
  platform::Text* message = nullptr;  // message
  platform::Text* okLabel = nullptr;  // button label

  void Start() override;
};
