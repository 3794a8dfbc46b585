/*
 * Activates the window before starting its clip, so the clip is played on an active object; a null
 * window only logs an error.
 */
#include "windows/BoardWindows.h"

#include "platform/core/Log.h"
#include "platform/ui/Animation.h"

void BoardWindows::Open(platform::GameObject* obj, const std::string& animName) {
  if (!obj) {
    platform::Log::Error("ShowWindow: no window to open for '" + animName + "'");
    return;
  }
  obj->SetActive(true);
  if (!animName.empty()) platform::PlayAnimationInChildren(obj, animName);
}
