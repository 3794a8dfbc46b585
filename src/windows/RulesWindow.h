#pragma once
// The rules window's texts in the current language.
#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"

class RulesWindow : public platform::Component {
 public:
  platform::Text* title = nullptr;    // title
  platform::Text* message = nullptr;  // the rules
  platform::Text* okLabel = nullptr;  // label of the OK button

  void Start() override;
};
