#include "scenes/Scenes.h"

#include "windows/StorePage.h"

namespace scenes {

void RegisterScenes(platform::Engine& engine) {
  storepage::DeclareSettings();
  engine.RegisterScene(0, BuildLanguageScene);
  engine.RegisterScene(1, BuildLevelScene);
  engine.RegisterScene(2, BuildBoardScene);
  engine.RegisterScene(3, BuildStartScene);
}

}  // namespace scenes
