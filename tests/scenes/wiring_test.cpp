// Every component of the four scenes finds the references its scene fills: the scenes are
// built on the shipped content, every hidden window is opened so that its components start
// too, and no setup fault is logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../menus/GameTestSupport.h"
#include "menus/GameScene.h"
#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"

using gametest::GameTest;

namespace {

// Activates every inactive object of the active scene, then lets the components start.
void OpenEverything(platform::Engine& engine) {
  std::vector<platform::GameObject*> hidden;
  std::vector<platform::GameObject*> pending{engine.activeScene()->root()};
  while (!pending.empty()) {
    platform::GameObject* object = pending.back();
    pending.pop_back();
    if (!object->activeSelf()) hidden.push_back(object);
    for (int i = 0; i < object->childCount(); ++i) pending.push_back(object->GetChild(i));
  }
  for (platform::GameObject* object : hidden) object->SetActive(true);
  engine.Frame(1.0 / 60.0);
}

TEST_F(GameTest, EveryComponentOfTheFourScenesFindsItsReferences) {
  platform::Application::SetContentPath(std::string(BRIVOLAN_SOURCE_DIR) + "/content");
  platform::Resources::ClearCache();
  SaveWithLanguage(-1);  // the language scene shows its list
  platform::LogCapture log;
  for (GameScene scene :
       {GameScene::Language, GameScene::StartScreen, GameScene::LevelSelection, GameScene::Board}) {
    engine.LoadSceneImmediately(static_cast<int>(scene));
    Frames();
    ASSERT_EQ(engine.activeSceneIndex(), static_cast<int>(scene));
    OpenEverything(engine);
  }
  EXPECT_EQ(log.Count("setup fault"), 0) << log.Text();
  EXPECT_TRUE(log.Contains("level - "));  // the board was built
}

}  // namespace
