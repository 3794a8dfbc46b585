#include "windows/ExitWindows.h"

#include "platform/core/Log.h"
#include "platform/ui/Animation.h"

void ExitWindows::ExitAnim(const std::string& nameAnim) {
  if (!game) {
    platform::Log::Error("ExitWindows: no window for '" + nameAnim + "'");
    return;
  }
  platform::PlayAnimationInChildren(game, nameAnim);
}

void ExitWindows::Close() {
  if (game) game->SetActive(false);
}

void ExitWindows::Show() {
  if (game) game->SetActive(true);
}
