#pragma once
// The victory window's texts: a praise picked at random and the caption of its next button. After
// the last level of a language the window also says that the game is complete and how to play
// again, and grows to hold that message.
#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Graphics.h"

class VictoryTexts : public platform::Component {
 public:
  platform::Text* praise = nullptr;      // the praise
  platform::Text* nextLabel = nullptr;   // caption of the next button
  platform::Text* message = nullptr;     // the game-complete message, empty after other levels
  platform::GameObject* card = nullptr;  // the window's card, taller with the message

  // The card's height after an ordinary level and after the last one.
  static constexpr float kHeight = 720;
  static constexpr float kCompleteHeight = 1000;

  void Start() override;
  // Whether the level just finished is the last one: the next button then leads to the start
  // screen, where the progress can be reset.
  static bool GameComplete();

 private:
  platform::Wiring wiring_;
};
