#pragma once
// The windows of the puzzle screen, opened for the board and the hints: a window is a hidden
// object that is activated and plays its opening clip.
#include <string>

#include "platform/core/Object.h"

class WindowsPrefab : public platform::Component {
 public:
  platform::GameObject* winVictory = nullptr;       // level complete
  platform::GameObject* RateWindow = nullptr;       // invitation to rate the game
  platform::GameObject* thakyouforbuy = nullptr;    // thanks for a purchase
  platform::GameObject* windowpurchase = nullptr;   // coin shop
  platform::GameObject* reglamentwindow = nullptr;  // rules of the game

  // Activates `obj`, then plays the clip `animName` on the first animation of `obj` or its
  // descendants; with the empty name the window is only activated.
  static void ShowWindow(platform::GameObject* obj, const std::string& animName);
};
