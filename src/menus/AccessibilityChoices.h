#pragma once
// The start screen's reading and motion options: large text, high contrast and reduced motion,
// three switches in a window of their own. A choice applies at once and is kept in the options
// file beside the save file; high contrast rebuilds the start screen in the new colours and
// opens the window again.
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

class AccessibilityChoices : public platform::Component {
 public:
  platform::GameObject* window = nullptr;  // the options window, hidden until opened
  platform::Text* title = nullptr;
  platform::Toggle* largeText = nullptr;
  platform::Toggle* highContrast = nullptr;
  platform::Toggle* reducedMotion = nullptr;
  platform::Text* largeTextLabel = nullptr;
  platform::Text* highContrastLabel = nullptr;
  platform::Text* reducedMotionLabel = nullptr;
  std::string openClip;  // played on the window as it opens (none after a rebuild)

  // Set while the start screen is rebuilt for a change of colours: it opens the window again.
  static bool reopenAfterRebuild;

  void Start() override;
  void Open();
  // The player switched one of the options.
  void ChooseLargeText(bool on);
  void ChooseHighContrast(bool on);
  void ChooseReducedMotion(bool on);

  // Ties the handlers to the switches: they run on the player's choice, never when code sets a
  // switch.
  void BindToggles();

 private:
  bool Wired();
  void Keep(const platform::AccessibilityOptions& options);
  platform::Wiring wiring_;
};
