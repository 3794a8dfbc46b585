#pragma once
// The scene changes that buttons call.
#include "menus/GameScene.h"
#include "platform/core/Object.h"
#include "saved-state/SaveRecord.h"

class SceneChanger : public platform::Component {
 public:
  SaveRecord save;  // written by LoadLanguageScene

  void Load(GameScene scene);
  // For buttons that leave the board, where the banner is shown.
  void LoadHidingBanner(GameScene scene);
  // Clears the saved language, so that the language scene shows its list, and loads it.
  void LoadLanguageScene();
};
