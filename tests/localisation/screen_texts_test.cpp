// The hint panel's offers and prices, and the victory window's praise.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../menus/GameTestSupport.h"
#include "localisation/NIntsandPurchasesTranslate.h"
#include "localisation/TextVictory.h"
#include "localisation/TranslateVariableText.h"
#include "platform/core/Random.h"

using gametest::GameTest;
using namespace platform;

namespace {

class ScreenTexts : public GameTest {
 protected:
  Text* NewText() { return engine.activeScene()->CreateObject("Text")->AddComponent<Text>(); }
};

TEST_F(ScreenTexts, HintPanelShowsTheLevelsPrices) {
  struct Case {
    int language, level;
    const char *title, *free, *big0, *small2;
    const char *small, *bigPrice;
  };
  for (Case c : {Case{0, 0, "HELP", "free", "REVEAL", "all squares", "60", "180"},
                 Case{1, 20, "AIDE", "gratuit", "DÉVOILER", "toutes les tuiles", "210", "630"},
                 Case{2, 3, "ПОДСКАЗКА", "даром", "ПОКАЗАТЬ", "все клетки", "90", "270"}}) {
    SCOPED_TRACE(c.language);
    LangList::translate = c.language;
    LevelBulding::indexT = c.level;
    engine.RegisterScene(7, [](Scene&) {});
    engine.LoadSceneImmediately(7);
    auto* panel =
        engine.activeScene()->CreateObject("Panel")->AddComponent<NIntsandPurchasesTranslate>();
    panel->hinttext = NewText();
    for (int i = 0; i < 3; ++i) {
      panel->bigtext[i] = NewText();
      panel->smalltext[i] = NewText();
    }
    panel->count = {NewText(), NewText()};
    panel->freetext = NewText();
    Frames(1);
    EXPECT_EQ(panel->hinttext->text, c.title);
    EXPECT_EQ(panel->freetext->text, c.free);
    EXPECT_EQ(panel->bigtext[0]->text, c.big0);
    EXPECT_EQ(panel->smalltext[2]->text, c.small2);
    EXPECT_EQ(panel->count[0]->text, c.small);
    EXPECT_EQ(panel->count[1]->text, c.bigPrice);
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
    LangList::translate = c.language;
    Random::InitState(11);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
      engine.RegisterScene(7, [](Scene&) {});
      engine.LoadSceneImmediately(7);
      auto* victory = engine.activeScene()->CreateObject("Victory")->AddComponent<TextVictory>();
      victory->victorytext = NewText();
      victory->nexttext = NewText();
      Frames(1);
      EXPECT_EQ(victory->nexttext->text, c.next);
      seen.insert(victory->victorytext->text);
    }
    const auto& row = TranslateVariableText::m_bravoText[c.language];
    EXPECT_EQ(row.size(), c.rowLength);
    EXPECT_EQ(seen, std::set<std::string>(row.begin(), row.end()));
  }
  EXPECT_TRUE(TranslateVariableText::m_bravoText[5].back() == "Good job!");
}

}  // namespace
