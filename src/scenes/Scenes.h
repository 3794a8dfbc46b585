#pragma once
// The game's scenes by build index.
#include "platform/core/Engine.h"

namespace scenes {

// Registers the scenes by build index (GameScene), each built in the palette of the player's
// options (read here from their file), and lists the coin packs in the test store.
void RegisterScenes(platform::Engine& engine);

void BuildLanguageScene(platform::Scene& scene);
void BuildLevelScene(platform::Scene& scene);
void BuildStartScene(platform::Scene& scene);

// A small scene that shows what the engine does: a button, a toggle, a scrolling grid of
// tiles, a timed routine and named animations.
void BuildDemoScene(platform::Scene& scene);

// The puzzle board of the current word set (build index 2).
void BuildBoardScene(platform::Scene& scene);

// The player's choices that the menu scenes normally make, for starting a run straight in the
// board: level index, language index and tile size (0 standard, 1 big).
void SetStartSelection(int level, int language, int tileSize);

}  // namespace scenes
