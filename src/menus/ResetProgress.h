#pragma once
// The progress reset: offered once enough levels of the current language are done, it erases
// that language's level progress after a confirmation.
#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveRecord.h"

class ResetProgress : public platform::Component {
 public:
  SaveRecord save;  // the progress read at start and erased on confirmation
  platform::GameObject* resetButton = nullptr;    // hidden until offered
  platform::GameObject* confirmWindow = nullptr;  // the confirmation window
  platform::Text* buttonLabel = nullptr;          // label of the reset button
  platform::Text* warning = nullptr;              // the warning in the window
  platform::Text* title = nullptr;                // the window title
  platform::Text* confirmLabel = nullptr;         // label of the confirm button
  int offeredFromLevels = 21;  // completed levels from which the reset is offered

  void Start() override;
  // The reset button: opens the confirmation window.
  void ShowConfirmation();
  // The window's confirm button: erases the level progress of the current language.
  void ClearProgress();

 private:
  bool Wired();
  platform::Wiring wiring_;
};
