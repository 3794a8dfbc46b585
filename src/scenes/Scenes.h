#pragma once
// The game's scenes by build index.
#include "platform/core/Engine.h"

namespace scenes {

void RegisterScenes(platform::Engine& engine);

// A small scene that shows what the engine does: a button, a toggle, a scrolling grid of
// tiles, a timed routine and named animations.
void BuildDemoScene(platform::Scene& scene);

}  // namespace scenes
