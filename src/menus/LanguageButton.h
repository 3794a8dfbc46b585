#pragma once
// One button of the language list.
#include "platform/core/Object.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

class LanguageButton : public platform::Component {
 public:
  platform::Button* button = nullptr;
  platform::Text* label = nullptr;
  int language = 0;  // the language index of this button
};
