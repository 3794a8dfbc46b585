#pragma once
// The windows of the puzzle screen, opened for the board and the hints: a window is a hidden
// object that is activated and plays its opening clip.
#include <string>

#include "platform/core/Object.h"

class BoardWindows : public platform::Component {
 public:
  platform::GameObject* victoryWindow = nullptr;   // level complete
  platform::GameObject* rateWindow = nullptr;      // invitation to rate the game
  platform::GameObject* thankYouWindow = nullptr;  // thanks for a purchase
  platform::GameObject* shopWindow = nullptr;      // coin shop
  platform::GameObject* rulesWindow = nullptr;     // rules of the game

  // Activates `obj`, then plays the clip `animName` on the first animation of `obj` or its
  // descendants; with the empty name the window is only activated.
  static void Open(platform::GameObject* obj, const std::string& animName);
};
