#include "scenes/Scenes.h"

#include "hints-coins/CoinPacks.h"
#include "menus/GameScene.h"

namespace scenes {

void RegisterScenes(platform::Engine& engine) {
  engine.RegisterScene(static_cast<int>(GameScene::Language), BuildLanguageScene);
  engine.RegisterScene(static_cast<int>(GameScene::LevelSelection), BuildLevelScene);
  engine.RegisterScene(static_cast<int>(GameScene::Board), BuildBoardScene);
  engine.RegisterScene(static_cast<int>(GameScene::StartScreen), BuildStartScene);
  ListCoinPacksInTestStore();
}

}  // namespace scenes
