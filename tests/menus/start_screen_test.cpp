// The start screen's tile-size choice and texts.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

using gametest::GameTest;
using namespace platform;

namespace {

class StartScreen : public GameTest {
 protected:
  void Open(SaveValue v) {
    v.ValueSave();
    LangList::translate = v.languageCount < 0 ? 0 : v.languageCount;
    Start(3);
    screen = engine.activeScene()->root()->Find("PlayScene")->GetComponent<PlayScene>();
    // Counts every notification of the toggles, whoever causes it.
    screen->smallTiles->onValueChanged.AddListener([this](bool) { ++notified; });
    screen->bigImage->onValueChanged.AddListener([this](bool) { ++notified; });
  }
  PlayScene* screen = nullptr;
  int notified = 0;
};

TEST_F(StartScreen, NewPlayerSeesTheStandardSizeChosen) {
  EXPECT_EQ(PlayScene::sizeTiles, 1);  // until the start screen first starts
  Open(SaveValue{});
  EXPECT_EQ(PlayScene::sizeTiles, 0);
  EXPECT_TRUE(screen->smallTiles->isOn());
  EXPECT_FALSE(screen->bigImage->isOn());
}

TEST_F(StartScreen, SwitchingTogglesFromCodeNeverRunsTheHandlers) {
  SaveValue v;
  v.sizeTiles = 1;
  Open(v);
  EXPECT_FALSE(screen->smallTiles->isOn());
  EXPECT_TRUE(screen->bigImage->isOn());
  // A handler called as code would call it switches both toggles, silently.
  screen->TogglesmallTiles();
  EXPECT_TRUE(screen->smallTiles->isOn());
  EXPECT_FALSE(screen->bigImage->isOn());
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(Saved().sizeTiles, 0);
}

TEST_F(StartScreen, PickingBigPersistsToTheNextRun) {
  Open(SaveValue{});
  screen->bigImage->Press();
  EXPECT_EQ(notified, 1);  // the press itself; switching the standard toggle off is silent
  EXPECT_EQ(PlayScene::sizeTiles, 1);
  EXPECT_EQ(Saved().sizeTiles, 1);
  EXPECT_TRUE(screen->bigImage->isOn());
  EXPECT_FALSE(screen->smallTiles->isOn());

  gametest::ResetStatics();
  Start(3);
  auto* again = engine.activeScene()->root()->Find("PlayScene")->GetComponent<PlayScene>();
  EXPECT_EQ(PlayScene::sizeTiles, 1);
  EXPECT_TRUE(again->bigImage->isOn());
  EXPECT_FALSE(again->smallTiles->isOn());
}

TEST_F(StartScreen, AChoiceReloadsTheRecordBeforeSavingIt) {
  Open(SaveValue{});
  SaveValue elsewhere;
  elsewhere.LoadSave();
  elsewhere.coins = 777;
  elsewhere.ValueSave();
  screen->smallTiles->Press();  // the size already in force: saved again, nothing else changes
  const SavesValuesData saved = Saved();
  EXPECT_EQ(saved.sizeTiles, 0);
  EXPECT_EQ(saved.coins, 777);
  EXPECT_TRUE(screen->smallTiles->isOn());
  EXPECT_FALSE(screen->bigImage->isOn());
}

TEST_F(StartScreen, TextsFollowTheLanguage) {
  struct Case {
    int language;
    const char* play;
    const char* lang;
    const char* big;
  };
  for (Case c : {Case{0, "PLAY", "language", "big"}, Case{2, "ИГРАТЬ", "язык", "большой"},
                 Case{5, "SPIEL", "sprache", "groß"}}) {
    SCOPED_TRACE(c.language);
    SaveValue v;
    v.languageCount = c.language;
    Open(v);
    EXPECT_EQ(screen->playtext->text, c.play);
    EXPECT_EQ(screen->langtext->text, c.lang);
    EXPECT_EQ(screen->bigTile->text, c.big);
  }
}

}  // namespace
