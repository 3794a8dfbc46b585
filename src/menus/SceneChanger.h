#pragma once
// The scene changes that buttons call, each with the build index the button gives.
#include "platform/core/Object.h"
#include "saved-state/SaveRecord.h"

class SceneChanger : public platform::Component {
 public:
  SaveRecord save;

  void Load(int i);
  // For buttons that leave the board, where the banner is shown.
  void LoadHidingBanner(int i);
  // Clears the saved language, so that the language scene shows its list, then loads `i`.
  void LoadLanguageScene(int i);
};
