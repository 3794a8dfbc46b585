/*
 * Starting a clip and hiding the window are separate calls; without a window, the clip request is
 * logged while Close and Show do nothing.
 */
#include "windows/WindowControls.h"

#include "platform/core/Log.h"
#include "platform/ui/Animation.h"

void WindowControls::PlayClosingClip(const std::string& nameAnim) {
  if (!window) {
    platform::Log::Error("window controls: no window for '" + nameAnim + "'");
    return;
  }
  platform::PlayAnimationInChildren(window, nameAnim);
}

void WindowControls::Close() {
  if (window) window->SetActive(false);
}

void WindowControls::Show() {
  if (window) window->SetActive(true);
}
