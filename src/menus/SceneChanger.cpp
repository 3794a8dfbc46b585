/*
 * Hands scenes to LoadGameScene, first hiding the banner or saving -1 as language where the method
 * requires it.
 */
#include "menus/SceneChanger.h"

#include "menus/Banner.h"

void SceneChanger::Load(GameScene scene) {
  LoadGameScene(scene);
}

void SceneChanger::LoadHidingBanner(GameScene scene) {
  menus::HideBanner();
  LoadGameScene(scene);
}

void SceneChanger::LoadLanguageScene() {
  save.Load();
  save.language = -1;
  save.Save();
  LoadGameScene(GameScene::Language);
}
