/*
 * Registers the game's scenes with the engine by number, wrapping each builder so that the palette
 * is chosen just before it runs.
 */
#include "scenes/Scenes.h"

#include "hints-coins/CoinPacks.h"
#include "menus/AccessibilityFile.h"
#include "menus/GameScene.h"
#include "platform/ui/Accessibility.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {
// Every scene is built in the palette the player's options ask for.
platform::Engine::SceneBuilder InPalette(void (*build)(platform::Scene&)) {
  return [build](platform::Scene& scene) {
    // Read when the scene is built, not when it is registered, so a changed option shows from the
    // next build.
    theme::UsePalette(platform::Accessibility().highContrast);
    build(scene);
  };
}
}  // namespace

void RegisterScenes(platform::Engine& engine) {
  // Set before the first registration, so that the first scene built already follows the saved
  // options.
  platform::SetAccessibility(accessibility_file::Load());
  engine.RegisterScene(static_cast<int>(GameScene::Language), InPalette(BuildLanguageScene));
  engine.RegisterScene(static_cast<int>(GameScene::LevelSelection), InPalette(BuildLevelScene));
  engine.RegisterScene(static_cast<int>(GameScene::Board), InPalette(BuildBoardScene));
  engine.RegisterScene(static_cast<int>(GameScene::StartScreen), InPalette(BuildStartScene));
  ListCoinPacksInTestStore();
}

}  // namespace scenes
