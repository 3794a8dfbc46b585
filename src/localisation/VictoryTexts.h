#pragma once
// The victory window's texts: a praise picked at random and the caption of its next button.
#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Graphics.h"

class VictoryTexts : public platform::Component {
 public:
  platform::Text* praise = nullptr;     // the praise
  platform::Text* nextLabel = nullptr;  // caption of the next button

  void Start() override;

 private:
  platform::Wiring wiring_;
};
