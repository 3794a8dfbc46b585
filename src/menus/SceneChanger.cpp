#include "menus/SceneChanger.h"

#include "menus/Banner.h"
#include "platform/core/Engine.h"

void SceneChanger::Load(int i) {
  platform::SceneManager::LoadScene(i);
}

void SceneChanger::LoadHidingBanner(int i) {
  menus::HideBanner();
  platform::SceneManager::LoadScene(i);
}

void SceneChanger::LoadLanguageScene(int i) {
  save.Load();
  save.language = -1;
  save.Save();
  platform::SceneManager::LoadScene(i);
}
