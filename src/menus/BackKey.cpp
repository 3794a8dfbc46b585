#include "menus/BackKey.h"

#include <vector>

#include "menus/Banner.h"
#include "menus/GameScene.h"
#include "platform/core/Engine.h"
#include "platform/io/Application.h"
#include "windows/WindowControls.h"

void BackKey::Start() {
  scene = platform::SceneManager::GetActiveSceneIndex();
}

namespace {
// The back button of the topmost open window of the scene, in drawing order, if it has one.
platform::Button* TopmostWindowBack(platform::GameObject& root) {
  platform::Button* topmost = nullptr;
  std::vector<platform::GameObject*> pending{&root};
  while (!pending.empty()) {
    platform::GameObject* object = pending.back();
    pending.pop_back();
    if (!object->activeSelf()) continue;
    if (auto* controls = object->GetComponent<WindowControls>();
        controls && controls->backButton && controls->window && controls->window->activeSelf())
      topmost = controls->backButton;
    // Children in reverse onto the stack: they are visited in drawing order.
    for (int i = object->childCount() - 1; i >= 0; --i) pending.push_back(object->GetChild(i));
  }
  return topmost;
}
}  // namespace

bool BackKeyLeavesGame(const platform::Engine& engine) {
  const platform::Scene* scene = engine.activeScene();
  if (!scene || !scene->root() ||
      engine.activeSceneIndex() != static_cast<int>(GameScene::StartScreen))
    return false;
  return TopmostWindowBack(*scene->root()) == nullptr;
}

void BackKey::Update() {
  if (!platform::Input::GetKeyDown(platform::Key::Escape)) return;
  platform::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  // As on any phone: the back key closes the window on top first.
  if (platform::Button* close = TopmostWindowBack(*root)) {
    close->Press();
    return;
  }
  if (scene != static_cast<int>(GameScene::StartScreen)) {
    // Scene 0 has no scene before it: the request for -1 changes nothing.
    platform::SceneManager::LoadScene(scene - 1);
    menus::HideBanner();
  } else {
    platform::Application::Quit();
  }
}
