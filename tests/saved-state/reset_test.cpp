// The progress reset: offered from a number of completed levels, it erases only the level
// progress of the current language.
#include <gtest/gtest.h>

#include "../menus/GameTestSupport.h"
#include "platform/ui/Animation.h"
#include "saved-state/ResetProgress.h"

using gametest::GameTest;
using namespace platform;

namespace {

class Reset : public GameTest {
 protected:
  // The start screen of `language` with `done` completed levels in it; the reset is offered
  // from `value`.
  ResetProgress* Open(int language, int done, int value = 21) {
    SaveValue v;
    v.languageCount = language;
    v.progress_ended_levels[language] = done;
    v.ValueSave();
    LangList::translate = language;
    engine.LoadSceneImmediately(3);
    auto* reset =
        engine.activeScene()->root()->Find("ResetProgress")->GetComponent<ResetProgress>();
    reset->value = value;
    Frames();
    return reset;
  }
  static Animation* Anim(GameObject* o) { return o->GetComponent<Animation>(); }
};

TEST_F(Reset, OfferedFromTheGivenNumberOfCompletedLevels) {
  auto* hidden = Open(0, 19, 20);
  EXPECT_FALSE(hidden->ResetButton->activeSelf());
  auto* shown = Open(0, 20, 20);
  EXPECT_TRUE(shown->ResetButton->activeSelf());
  EXPECT_EQ(Anim(shown->ResetButton)->lastPlayed(), "ResetButtonStart");
  EXPECT_EQ(shown->textReset->text, "RESET");
  // The game offers it once every level is done.
  EXPECT_FALSE(Open(2, 20)->ResetButton->activeSelf());
  auto* ru = Open(2, 21);
  EXPECT_TRUE(ru->ResetButton->activeSelf());
  EXPECT_EQ(ru->textReset->text, "ОЧИСТИТЬ");
}

TEST_F(Reset, TheButtonAsksForConfirmationFirst) {
  auto* reset = Open(0, 21);
  Press("RESET");
  EXPECT_TRUE(reset->ResetWindow->activeSelf());
  EXPECT_EQ(reset->uppanel->text, "RESET");
  EXPECT_EQ(reset->reglament->text, "All progress\nwill be erased!");
  EXPECT_EQ(Saved().progress_ended_levels[0], 21);  // nothing erased yet
  Press("ok");
  EXPECT_EQ(Saved().progress_ended_levels[0], 0);
  engine.Advance(1.0);
  EXPECT_FALSE(reset->ResetButton->activeSelf());  // "ResetButtonStop" took it away
  EXPECT_FALSE(reset->ResetWindow->activeSelf());
}

TEST_F(Reset, ErasesOnlyTheLevelProgressOfItsLanguage) {
  SaveValue v;
  v.languageCount = 5;
  v.coins = 640;
  v.sound = false;
  v.rate = true;
  for (int L = 0; L < 7; ++L) {
    v.progress_ended_levels[L] = 21;
    v.nextWords[L] = 3;
    v.indexSolvedWords[L] = {0, 2};
    v.indexTakeHintSmall[L] = {1};
    v.iTHS[L] = {2};
    v.indexTakeHint[L] = {1, 1};
    v.falseName[L] = {"ÄR", "X"};
  }
  v.ValueSave();
  LangList::translate = 5;
  ResetProgress reset;
  reset.ClearProgress();

  SavesValuesData expected(v);
  expected.progress_ended_levels[5] = 0;
  expected.indexSolvedWords[5].clear();
  expected.indexTakeHintSmall[5].clear();
  expected.iTHS[5].clear();
  expected.indexTakeHint[5].clear();
  EXPECT_EQ(Saved(), expected);  // nextWords, falseName, coins, settings and the others stay

  // The level selection then shows only the first level open in German, all done in Russian.
  engine.RegisterScene(2, [](Scene&) {});
  Start(1);
  auto* content = engine.activeScene()->root()->Find("Levels/LContent");
  EXPECT_TRUE(content->GetChild(0)->GetComponent<Button>()->interactable);
  EXPECT_TRUE(gametest::FindText(engine, "Ebene 1") != nullptr);
  LangList::translate = 2;
  Start(1);
  content = engine.activeScene()->root()->Find("Levels/LContent");
  EXPECT_FALSE(content->GetChild(0)->GetComponent<Button>()->interactable);
}

}  // namespace
