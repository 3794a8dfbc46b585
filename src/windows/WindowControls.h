#pragma once
// The open, close and closing-clip controls of one window, bound to its buttons and to the
// ends of its clips.
#include <string>

#include "platform/core/Object.h"

class WindowControls : public platform::Component {
 public:
  platform::GameObject* window = nullptr;  // the window

  // Plays the clip on the window; the window stays active until Close.
  void PlayClosingClip(const std::string& nameAnim);
  void Close();
  void Show();
};
