// The hint panel's offers and prices, and the victory window's praise.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../menus/GameTestSupport.h"
#include "board/VictoryTexts.h"
#include "hints-coins/HintPanelTexts.h"
#include "localisation/GameTables.h"
#include "platform/core/Random.h"

using gametest::GameTest;
using namespace platform;

namespace {

class ScreenTexts : public GameTest {
 protected:
  // The text object goes into whichever scene is active, so call this after loading the scene that
  // the test uses.
  Text* NewText() { return engine.activeScene()->CreateObject("Text")->AddComponent<Text>(); }
};

TEST_F(ScreenTexts, HintPanelShowsTheLevelsPrices) {
  struct Case {
    int language, level;
    const char *title, *free, *big0, *small2;
    const char *small, *bigPrice;
  };
  // The prices follow the level: level 3 gives 60 + 10 * 3 = 90 and three times that, 270, while
  // level 20 is past the cap and gives 210 and 630.
  for (Case c : {Case{0, 0, "HELP", "free", "REVEAL", "all squares", "60", "180"},
                 Case{1, 20, "AIDE", "gratuit", "DÉVOILER", "toutes les tuiles", "210", "630"},
                 Case{2, 3, "ПОДСКАЗКА", "даром", "ПОКАЗАТЬ", "все клетки", "90", "270"}}) {
    SCOPED_TRACE(c.language);
    // Language and level are global state that the panel's texts depend on, so both are set before
    // the frame runs.
    Languages::current = c.language;
    LevelSelection::level = c.level;
    engine.RegisterScene(7, [](Scene&) {});
    // Loading an empty scene gives each case a new panel instead of one already filled in for the
    // previous language.
    engine.LoadSceneImmediately(7);
    auto* panel = engine.activeScene()->CreateObject("Panel")->AddComponent<HintPanelTexts>();
    panel->title = NewText();
    for (int i = 0; i < 3; ++i) {
      panel->captions[i] = NewText();
      panel->subCaptions[i] = NewText();
    }
    panel->prices = {NewText(), NewText()};
    panel->freeLabel = NewText();
    // The labels are connected by hand above, and this one frame lets the panel fill them in.
    Frames(1);
    EXPECT_EQ(panel->title->text, c.title);
    EXPECT_EQ(panel->freeLabel->text, c.free);
    EXPECT_EQ(panel->captions[0]->text, c.big0);
    EXPECT_EQ(panel->subCaptions[2]->text, c.small2);
    EXPECT_EQ(panel->prices[0]->text, c.small);
    EXPECT_EQ(panel->prices[1]->text, c.bigPrice);
  }
}

TEST_F(ScreenTexts, VictoryPraiseComesFromTheWholeRowAtRandom) {
  struct Case {
    int language;
    size_t rowLength;
    const char* next;
  };
  for (Case c : {Case{0, 4, "NEXT"}, Case{3, 5, "SIGUIENTE"}, Case{5, 5, "NÄCHSTE"}}) {
    SCOPED_TRACE(c.language);
    Languages::current = c.language;
    // A fixed seed makes the 200 picks the same on every run, so the result does not vary by
    // chance.
    Random::InitState(11);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
      engine.RegisterScene(7, [](Scene&) {});
      engine.LoadSceneImmediately(7);
      auto* victory = engine.activeScene()->CreateObject("Victory")->AddComponent<VictoryTexts>();
      victory->praise = NewText();
      victory->nextLabel = NewText();
      victory->message = NewText();
      victory->card = engine.activeScene()->CreateObject("Card");
      Frames(1);
      EXPECT_EQ(victory->nextLabel->text, c.next);
      seen.insert(victory->praise->text);
    }
    const auto& row = GameTables::praise[c.language];
    EXPECT_EQ(row.size(), c.rowLength);
    // Equality of the sets checks both directions: every phrase of the row turned up at least
    // once, and nothing from outside the row did. With five equally likely phrases, missing one in
    // 200 picks is practically impossible.
    EXPECT_EQ(seen, std::set<std::string>(row.begin(), row.end()));
  }
  EXPECT_TRUE(GameTables::praise[5].back() == "Super!");
}

}  // namespace
