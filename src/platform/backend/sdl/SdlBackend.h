#pragma once
// The SDL2 backend: a resizable window that letterboxes the portrait reference screen, or,
// headless, a software surface of the reference size that needs no display.
#include <memory>

#include "platform/backend/Backend.h"

namespace platform {

std::unique_ptr<Backend> CreateSdlBackend();

}  // namespace platform
