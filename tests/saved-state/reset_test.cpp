// The progress reset: offered from a number of completed levels, it erases only the level
// progress of the current language.
#include <gtest/gtest.h>

#include "../menus/GameTestSupport.h"
#include "menus/ResetProgress.h"
#include "platform/ui/Animation.h"

using gametest::GameTest;
using namespace platform;

namespace {

class Reset : public GameTest {
 protected:
  // The start screen of `language` with `done` completed levels in it; the reset is offered
  // from `value`.
  ResetProgress* Open(int language, int done, int value = 21) {
    SaveRecord v;
    v.language = language;
    v.completedLevels[language] = done;
    v.Save();
    Languages::current = language;
    engine.LoadSceneImmediately(3);
    auto* reset =
        engine.activeScene()->root()->Find("ResetProgress")->GetComponent<ResetProgress>();
    reset->offeredFromLevels = value;
    Frames();
    return reset;
  }
  static Animation* Anim(GameObject* o) { return o->GetComponent<Animation>(); }
};

TEST_F(Reset, OfferedFromTheGivenNumberOfCompletedLevels) {
  auto* hidden = Open(0, 19, 20);
  EXPECT_FALSE(hidden->resetButton->activeSelf());
  auto* shown = Open(0, 20, 20);
  EXPECT_TRUE(shown->resetButton->activeSelf());
  EXPECT_EQ(Anim(shown->resetButton)->lastPlayed(), "ResetButtonStart");
  EXPECT_EQ(shown->buttonLabel->text, "RESET");
  // The game offers it once every level is done.
  EXPECT_FALSE(Open(2, 20)->resetButton->activeSelf());
  auto* ru = Open(2, 21);
  EXPECT_TRUE(ru->resetButton->activeSelf());
  EXPECT_EQ(ru->buttonLabel->text, "ОЧИСТИТЬ");
}

TEST_F(Reset, TheButtonAsksForConfirmationFirst) {
  auto* reset = Open(0, 21);
  Press("RESET");
  EXPECT_TRUE(reset->confirmWindow->activeSelf());
  EXPECT_EQ(reset->title->text, "RESET");
  EXPECT_EQ(reset->warning->text, "All progress\nwill be erased!");
  EXPECT_EQ(Saved().completedLevels[0], 21);  // nothing erased yet
  Press("ok");
  EXPECT_EQ(Saved().completedLevels[0], 0);
  engine.Advance(1.0);
  EXPECT_FALSE(reset->resetButton->activeSelf());  // "ResetButtonStop" took it away
  EXPECT_FALSE(reset->confirmWindow->activeSelf());
}

TEST_F(Reset, ErasesOnlyTheLevelProgressOfItsLanguage) {
  SaveRecord v;
  v.language = 5;
  v.coins = 640;
  v.soundOn = false;
  v.rated = true;
  for (int L = 0; L < 7; ++L) {
    v.completedLevels[L] = 21;
    v.wordSet[L] = 3;
    v.solvedWords[L] = {0, 2};
    v.smallHintWords[L] = {1};
    v.smallHintReach[L] = {2};
    v.revealedWords[L] = {1, 3};
    v.decoys[L] = {"ÄR", "X"};
  }
  v.Save();
  Languages::current = 5;
  ResetProgress reset;
  reset.ClearProgress();

  StoredRecord expected(v);
  expected.completedLevels[5] = 0;
  expected.solvedWords[5].clear();
  expected.smallHintWords[5].clear();
  expected.smallHintReach[5].clear();
  expected.revealedWords[5].clear();
  EXPECT_EQ(Saved(), expected);  // wordSet, decoys, coins, settings and the others stay

  // The level selection then shows only the first level open in German, all done in Russian.
  engine.RegisterScene(2, [](Scene&) {});
  Start(1);
  auto* content = engine.activeScene()->root()->Find("Levels/LContent");
  EXPECT_TRUE(content->GetChild(0)->GetComponent<Button>()->interactable);
  EXPECT_TRUE(gametest::FindText(engine, "Level 1") != nullptr);
  Languages::current = 2;
  Start(1);
  content = engine.activeScene()->root()->Find("Levels/LContent");
  EXPECT_FALSE(content->GetChild(0)->GetComponent<Button>()->interactable);
}

}  // namespace
