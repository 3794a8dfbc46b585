/*
 * Shows, hides and animates one window. PlayClosingClip does not call Close, so hiding is a
 * separate step; without a window only PlayClosingClip logs an error.
 */
#include "windows/ExitWindows.h"

#include "platform/core/Log.h"
#include "platform/ui/Animation.h"

void ExitWindows::PlayClosingClip(const std::string& nameAnim) {
  if (!window) {
    platform::Log::Error("ExitWindows: no window for '" + nameAnim + "'");
    return;
  }
  platform::PlayAnimationInChildren(window, nameAnim);
}

void ExitWindows::Close() {
  if (window) window->SetActive(false);
}

void ExitWindows::Show() {
  if (window) window->SetActive(true);
}
