/*
 * Activates a window and then plays the named clip in it; a null window is logged and nothing is
 * opened.
 */
#include "windows/WindowsPrefab.h"

#include "platform/core/Log.h"
#include "platform/ui/Animation.h"

void WindowsPrefab::Open(platform::GameObject* obj, const std::string& animName) {
  if (!obj) {
    platform::Log::Error("ShowWindow: no window to open for '" + animName + "'");
    return;
  }
  obj->SetActive(true);
  if (!animName.empty()) platform::PlayAnimationInChildren(obj, animName);
}
