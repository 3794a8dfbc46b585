#pragma once
// The SDL2 backend: a resizable window that letterboxes the portrait reference screen, or,
// headless, a software surface of the reference size that needs no display.
#include <memory>
#include <string>

#include "platform/backend/Backend.h"

namespace platform {

std::unique_ptr<Backend> CreateSdlBackend();

// A message window with one button, for what must be said before (or instead of) the game's
// own window; waits for the player. False when no display can show it.
bool ShowMessageWindow(const std::string& title, const std::string& text);

}  // namespace platform
