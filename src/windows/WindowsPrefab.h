#pragma once
// The board's dialog windows, hidden in the scene until the board or the hints open one.
#include <string>

#include "platform/core/Object.h"

class WindowsPrefab : public platform::Component {
 public:
  platform::GameObject* winVictory = nullptr;
  platform::GameObject* RateWindow = nullptr;
  platform::GameObject* thakyouforbuy = nullptr;
  platform::GameObject* windowpurchase = nullptr;
  platform::GameObject* reglamentwindow = nullptr;

  // Activates the window and plays its opening clip; the empty name opens it without one.
  void ShowWindow(platform::GameObject* obj, const std::string& animName);
};
