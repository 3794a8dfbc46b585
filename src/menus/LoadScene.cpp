/*
 * Each path ends in a scene load by index, after hiding the banner or saving -1 as language.
 */
#include "menus/LoadScene.h"

#include "menus/Banner.h"
#include "platform/core/Engine.h"

void LoadScene::Load(int i) {
  platform::SceneManager::LoadScene(i);
}

void LoadScene::LoadHidingBanner(int i) {
  menus::HideBanner();
  platform::SceneManager::LoadScene(i);
}

void LoadScene::LoadLanguageScene(int i) {
  save.Load();
  save.language = -1;
  save.Save();
  platform::SceneManager::LoadScene(i);
}
