#include "menus/BackKey.h"

#include "menus/Banner.h"
#include "menus/GameScene.h"
#include "platform/core/Engine.h"
#include "platform/io/Application.h"

void BackKey::Start() {
  scene = platform::SceneManager::GetActiveSceneIndex();
}

void BackKey::Update() {
  if (!platform::Input::GetKeyDown(platform::Key::Escape)) return;
  if (scene != static_cast<int>(GameScene::StartScreen)) {
    // Scene 0 has no scene before it: the request for -1 changes nothing.
    platform::SceneManager::LoadScene(scene - 1);
    menus::HideBanner();
  } else {
    platform::Application::Quit();
  }
}
