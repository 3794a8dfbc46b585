// The level buttons: completed, open and locked by the progress of the current language.
#include <gtest/gtest.h>

#include <vector>

#include "GameTestSupport.h"
#include "menus/LevelButton.h"

using gametest::GameTest;
using namespace platform;

namespace {

// Each test writes a save record, starts scene 1 and reads the LevelButton components back out of
// the built scene, so what is checked is the path from stored progress to shown button. Build does
// this for one language and replaces scene 2 by an empty one, so that a press can lead there
// without any board content. ExpectState holds what the three states look like. The saved record
// and Languages::current must both be set before Start, as the screen is built during it.
class LevelSelectionTest : public GameTest {
 protected:
  // The level selection of `language` with k completed levels and g finished word sets.
  std::vector<LevelButton*> Build(int language, int k, int g) {
    SaveRecord v;
    v.language = language;
    v.completedLevels[language] = k;
    v.wordSet[language] = g;
    v.Save();
    Languages::current = language;
    engine.RegisterScene(2, [](Scene&) {});
    Start(1);
    return Buttons();
  }
  // The result follows the order of the children, and the tests use the position as the zero-based
  // level index. The pointers belong to the active scene, so they have to be fetched again after
  // another Start. The path is not checked: a renamed object would break here and not in an
  // expectation.
  std::vector<LevelButton*> Buttons() {
    std::vector<LevelButton*> out;
    GameObject* content = engine.activeScene()->root()->Find("Levels/LContent");
    for (auto& child : content->children()) out.push_back(child->GetComponent<LevelButton>());
    return out;
  }
};

enum class State { Completed, Open, Locked };

// g counts only for the open level: a completed one must show the full 5 whatever g is, and for a
// locked one the slider's value is left unchecked.
void ExpectState(const LevelButton& b, State s, int g) {
  SCOPED_TRACE(b.level);
  EXPECT_EQ(b.progress->maxValue, 5);
  switch (s) {
    case State::Completed:
      EXPECT_TRUE(b.opensBoard);
      // A completed level still has opensBoard set, so interactable is what keeps it from being
      // pressed. A locked level has both off.
      EXPECT_FALSE(b.button->interactable);
      EXPECT_EQ(b.progress->value, 5);
      EXPECT_TRUE(b.checkMark->gameObject()->activeSelf());
      EXPECT_FALSE(b.lock->activeSelf());
      EXPECT_TRUE(b.overlay->gameObject()->activeSelf());
      // The overlay stays active here but fully transparent. An open level has it visible and a
      // locked one has it switched off, so activeSelf alone does not tell completed from open.
      EXPECT_EQ(b.overlay->color.a, 0);
      break;
    case State::Open:
      EXPECT_TRUE(b.opensBoard);
      EXPECT_TRUE(b.button->interactable);
      EXPECT_EQ(b.progress->value, g);
      EXPECT_FALSE(b.checkMark->gameObject()->activeSelf());
      EXPECT_FALSE(b.lock->activeSelf());
      EXPECT_TRUE(b.overlay->gameObject()->activeSelf());
      EXPECT_GT(b.overlay->color.a, 0);
      break;
    case State::Locked:
      EXPECT_FALSE(b.opensBoard);
      EXPECT_FALSE(b.button->interactable);
      EXPECT_FALSE(b.checkMark->gameObject()->activeSelf());
      EXPECT_TRUE(b.lock->activeSelf());
      EXPECT_FALSE(b.overlay->gameObject()->activeSelf());
      break;
  }
}

TEST_F(LevelSelectionTest, ButtonStatesFollowTheSavedProgress) {
  struct Case {
    int k, g;
  };
  // With k=3 and g=2, levels 0 to 2 are completed, level 3 is open with its slider at 2, and 4 to
  // 20 are locked. With k=21 no index equals k, so all are completed and none is open.
  for (Case c : {Case{0, 0}, Case{3, 2}, Case{21, 0}}) {
    SCOPED_TRACE(testing::Message() << "k=" << c.k << " g=" << c.g);
    auto buttons = Build(0, c.k, c.g);
    ASSERT_EQ(buttons.size(), 21u);
    for (int a = 0; a < 21; ++a) {
      EXPECT_EQ(buttons[a]->level, a);
      EXPECT_EQ(buttons[a]->caption->text, "level " + std::to_string(a + 1));
      ExpectState(*buttons[a],
                  a < c.k    ? State::Completed
                  : a == c.k ? State::Open
                             : State::Locked,
                  c.g);
    }
  }
}

TEST_F(LevelSelectionTest, EveryLevelCompletedLeavesNothingToPress) {
  auto buttons = Build(0, 21, 0);
  for (auto* b : buttons) {
    b->button->Press();
    // A scene change would take effect in a frame, so one runs after each press; without it the
    // final check could pass too early.
    Frames(1);
  }
  EXPECT_EQ(engine.activeSceneIndex(), 1);
}

TEST_F(LevelSelectionTest, ColoursCycleThroughTheFourColours) {
  auto buttons = Build(0, 0, 0);
  auto* bulding =
      engine.activeScene()->root()->Find("LevelSelection")->GetComponent<LevelSelection>();
  ASSERT_EQ(bulding->buttonColors.size(), 4u);
  // Nine buttons cover two full rounds and the start of a third: index 8 takes colour 0 again.
  for (int a = 0; a < 9; ++a) {
    const Color want = bulding->buttonColors[a % 4];
    const Color got = buttons[a]->background->color;
    EXPECT_EQ(got.r, want.r) << a;
    EXPECT_EQ(got.g, want.g) << a;
    EXPECT_EQ(got.b, want.b) << a;
  }
}

TEST_F(LevelSelectionTest, TheOpenLevelRecordsItselfAndOpensTheBoard) {
  auto buttons = Build(5, 3, 2);
  EXPECT_EQ(buttons[3]->caption->text, "Level 4");
  GameObject* wait = engine.activeScene()->root()->Find("Overlays/PleaseWait");
  ASSERT_FALSE(wait->activeSelf());
  buttons[2]->button->Press();  // completed: not pressable
  buttons[5]->button->Press();  // locked
  // The static must be untouched by the two refused presses, which also relies on it being 0 when
  // the test begins.
  EXPECT_EQ(LevelSelection::level, 0);
  EXPECT_FALSE(wait->activeSelf());
  buttons[3]->button->Press();
  EXPECT_EQ(LevelSelection::level, 3);
  EXPECT_EQ(LevelSelection::levelCaption, "Level 4");
  EXPECT_TRUE(wait->activeSelf());
  // The waiting overlay is checked before this frame, because the frame replaces the scene that
  // holds it.
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(engine.activeSceneIndex(), 2);
}

TEST_F(LevelSelectionTest, ProgressIsPerLanguage) {
  SaveRecord v;
  v.language = 5;
  v.completedLevels[5] = 2;
  v.completedLevels[2] = 0;
  v.Save();
  Languages::current = 5;
  Start(1);
  EXPECT_TRUE(Buttons()[2]->button->interactable);
  // Only the current language changes; the record still names language 5. The buttons must
  // therefore take their count from the current language's entry, which is 0 here.
  Languages::current = 2;
  Start(1);
  auto ru = Buttons();
  EXPECT_TRUE(ru[0]->button->interactable);
  EXPECT_FALSE(ru[2]->button->interactable);
  EXPECT_EQ(ru[0]->caption->text, "уровень 1");
  EXPECT_TRUE(Shows("выбери уровень"));
}

TEST_F(LevelSelectionTest, NeverMoreThan21Levels) {
  SaveWithLanguage(0);
  // A hand-built scene takes the place of the real scene 1 so that levelCount can be set beyond
  // the limit. The prefab fills in the parts of the button itself.
  engine.RegisterScene(1, [](Scene& s) {
    auto* content = s.CreateObject("LContent");
    auto* b = s.CreateObject("Levels")->AddComponent<LevelSelection>();
    b->list = content;
    b->pleaseWait = s.CreateObject("Wait");
    b->title = s.CreateObject("Title")->AddComponent<Text>();
    b->buttonTemplate = Prefab{"L", [](GameObject& root) {
                                 auto* item = root.AddComponent<LevelButton>();
                                 item->button = root.AddComponent<Button>();
                                 item->caption = root.CreateChild("Caption")->AddComponent<Text>();
                                 item->lock = root.CreateChild("Lock");
                                 item->progress =
                                     root.CreateChild("Slider")->AddComponent<Slider>();
                                 item->checkMark = root.CreateChild("Check")->AddComponent<Image>();
                                 item->background = root.AddComponent<Image>();
                                 item->overlay = root.CreateChild("Overlay")->AddComponent<Image>();
                                 item->picture = root.CreateChild("Picture")->AddComponent<Image>();
                               }};
    b->levelCount = 40;
  });
  // Capturing has to begin before Start, since the message is logged while the list is being
  // built.
  LogCapture log;
  Start(1);
  EXPECT_EQ(engine.activeScene()->root()->Find("LContent")->childCount(), 21);
  EXPECT_TRUE(log.Contains("21 at most"));
}

TEST_F(LevelSelectionTest, ALevelWithoutPictureShowsItsNumberInstead) {
  // Levels 1 and 2 done, 3 open, the rest locked: a locked level shows its lock alone.
  auto buttons = Build(0, 2, 0);
  for (auto* b : buttons) {
    SCOPED_TRACE(b->level);
    GameObject* placeholder = b->picture->gameObject()->Find("Placeholder");
    const bool hasPicture = b->picture->sprite != nullptr;
    EXPECT_EQ(hasPicture, LevelSelection::LevelPicture(b->level) != nullptr);
    // Indexes 0 and 1 are completed and 2 is open, so these three may show a number in place of a
    // missing picture, and index 2 would read "3".
    EXPECT_EQ(placeholder->activeSelf(), !hasPicture && b->level <= 2);
    if (placeholder->activeSelf()) {
      EXPECT_EQ(placeholder->GetComponent<Text>()->text, std::to_string(b->level + 1));
    }
  }
}

}  // namespace
