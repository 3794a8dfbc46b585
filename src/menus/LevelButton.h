#pragma once
// The parts and state of one level button.
#include "platform/core/Object.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

class LevelButton : public platform::Component {
 public:
  platform::Text* caption = nullptr;     // the caption
  platform::GameObject* lock = nullptr;  // the lock mark
  platform::Slider* progress = nullptr;  // progress inside the level, in word sets
  platform::Button* button = nullptr;    // the pressable part; its object carries this component
  platform::Image* checkMark = nullptr;  // the completion mark
  int level = 0;                         // the level index of this button
  bool opensBoard = false;               // whether pressing opens the board

  // The template's images, named rather than counted among the visible ones: the background
  // (coloured from the cycle), the overlay over the picture, and the level picture.
  platform::Image* background = nullptr;
  platform::Image* overlay = nullptr;
  platform::Image* picture = nullptr;
};
