#include "menus/LoadScene.h"

#include "menus/Banner.h"
#include "platform/core/Engine.h"

void LoadScene::Loadingnext(int i) {
  platform::SceneManager::LoadScene(i);
}

void LoadScene::AdLoadingnext(int i) {
  menus::HideBanner();
  platform::SceneManager::LoadScene(i);
}

void LoadScene::LoadingLangScene(int i) {
  newsaves.LoadSave();
  newsaves.languageCount = -1;
  newsaves.ValueSave();
  platform::SceneManager::LoadScene(i);
}
