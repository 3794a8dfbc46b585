#pragma once
// The game's four scenes by build index: the order the back key walks down, and the indexes the
// scene changes and the command line use.
#include "platform/core/Engine.h"

enum class GameScene : int { Language = 0, LevelSelection = 1, Board = 2, StartScreen = 3 };

// Loads `scene` after the current frame.
inline void LoadGameScene(GameScene scene) {
  platform::SceneManager::LoadScene(static_cast<int>(scene));
}
