#include "windows/WindowsPrefab.h"

#include "platform/core/Log.h"
#include "platform/ui/Animation.h"

void WindowsPrefab::ShowWindow(platform::GameObject* obj, const std::string& animName) {
  if (!obj) {
    platform::Log::Error("ShowWindow: the window object is not set in the scene");
    return;
  }
  obj->SetActive(true);
  if (!animName.empty()) platform::PlayAnimationInChildren(obj, animName);
}
