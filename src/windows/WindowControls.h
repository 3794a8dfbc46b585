#pragma once
// The open, close and closing-clip controls of one window, bound to its buttons and to the
// ends of its clips.
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Controls.h"

class WindowControls : public platform::Component {
 public:
  platform::GameObject* window = nullptr;  // the window
  // Pressed by the back key while this window is the topmost one open: its close, cancel or
  // way-on button. A window without one lets the back key through to the scene.
  platform::Button* backButton = nullptr;

  // Plays the clip on the window; the window stays active until Close.
  void PlayClosingClip(const std::string& nameAnim);
  void Close();
  void Show();
};
