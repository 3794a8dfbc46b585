#pragma once
// The rules window's texts in the current language.
#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Graphics.h"

class RulesWindow : public platform::Component {
 public:
  platform::Text* title = nullptr;    // title
  platform::Text* message = nullptr;  // the rules
  platform::Text* okLabel = nullptr;  // label of the OK button

  void Start() override;
  // Writes the texts in the interface language; the scene calls it as it builds the hidden
  // window too, so that the window reads right in the very frame it opens.
  void WriteTexts();

 private:
  platform::Wiring wiring_;
};
