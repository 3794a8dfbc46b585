// The level buttons: completed, open and locked by the progress of the current language.
#include <gtest/gtest.h>

#include <vector>

#include "GameTestSupport.h"
#include "menus/LevelContent.h"

using gametest::GameTest;
using namespace platform;

namespace {

class LevelSelection : public GameTest {
 protected:
  // The level selection of `language` with k completed levels and g finished word sets.
  std::vector<LevelContent*> Build(int language, int k, int g) {
    SaveValue v;
    v.languageCount = language;
    v.progress_ended_levels[language] = k;
    v.nextWords[language] = g;
    v.ValueSave();
    LangList::translate = language;
    engine.RegisterScene(2, [](Scene&) {});
    Start(1);
    return Buttons();
  }
  std::vector<LevelContent*> Buttons() {
    std::vector<LevelContent*> out;
    GameObject* content = engine.activeScene()->root()->Find("Levels/LContent");
    for (auto& child : content->children()) out.push_back(child->GetComponent<LevelContent>());
    return out;
  }
};

enum class State { Completed, Open, Locked };

void ExpectState(const LevelContent& b, State s, int g) {
  SCOPED_TRACE(b.count);
  EXPECT_EQ(b.sliderlevelbutton->maxValue, 5);
  switch (s) {
    case State::Completed:
      EXPECT_TRUE(b.isclick);
      EXPECT_FALSE(b.level->interactable);
      EXPECT_EQ(b.sliderlevelbutton->value, 5);
      EXPECT_TRUE(b.check->gameObject()->activeSelf());
      EXPECT_FALSE(b.s_lock->activeSelf());
      EXPECT_TRUE(b.overlay->gameObject()->activeSelf());
      EXPECT_EQ(b.overlay->color.a, 0);
      break;
    case State::Open:
      EXPECT_TRUE(b.isclick);
      EXPECT_TRUE(b.level->interactable);
      EXPECT_EQ(b.sliderlevelbutton->value, g);
      EXPECT_FALSE(b.check->gameObject()->activeSelf());
      EXPECT_FALSE(b.s_lock->activeSelf());
      EXPECT_TRUE(b.overlay->gameObject()->activeSelf());
      EXPECT_GT(b.overlay->color.a, 0);
      break;
    case State::Locked:
      EXPECT_FALSE(b.isclick);
      EXPECT_FALSE(b.level->interactable);
      EXPECT_FALSE(b.check->gameObject()->activeSelf());
      EXPECT_TRUE(b.s_lock->activeSelf());
      EXPECT_FALSE(b.overlay->gameObject()->activeSelf());
      break;
  }
}

TEST_F(LevelSelection, ButtonStatesFollowTheSavedProgress) {
  struct Case {
    int k, g;
  };
  for (Case c : {Case{0, 0}, Case{3, 2}, Case{21, 0}}) {
    SCOPED_TRACE(testing::Message() << "k=" << c.k << " g=" << c.g);
    auto buttons = Build(0, c.k, c.g);
    ASSERT_EQ(buttons.size(), 21u);
    for (int a = 0; a < 21; ++a) {
      EXPECT_EQ(buttons[a]->count, a);
      EXPECT_EQ(buttons[a]->namesbutton->text, "level " + std::to_string(a + 1));
      ExpectState(*buttons[a],
                  a < c.k    ? State::Completed
                  : a == c.k ? State::Open
                             : State::Locked,
                  c.g);
    }
  }
}

TEST_F(LevelSelection, EveryLevelCompletedLeavesNothingToPress) {
  auto buttons = Build(0, 21, 0);
  for (auto* b : buttons) {
    b->level->Press();
    Frames(1);
  }
  EXPECT_EQ(engine.activeSceneIndex(), 1);
}

TEST_F(LevelSelection, ColoursCycleThroughTheFourColours) {
  auto buttons = Build(0, 0, 0);
  auto* bulding = engine.activeScene()->root()->Find("LevelBulding")->GetComponent<LevelBulding>();
  ASSERT_EQ(bulding->color.size(), 4u);
  for (int a = 0; a < 9; ++a) {
    const Color want = bulding->color[a % 4];
    const Color got = buttons[a]->background->color;
    EXPECT_EQ(got.r, want.r) << a;
    EXPECT_EQ(got.g, want.g) << a;
    EXPECT_EQ(got.b, want.b) << a;
  }
}

TEST_F(LevelSelection, TheOpenLevelRecordsItselfAndOpensTheBoard) {
  auto buttons = Build(5, 3, 2);
  EXPECT_EQ(buttons[3]->namesbutton->text, "Ebene 4");
  GameObject* wait = engine.activeScene()->root()->Find("Overlays/PleaseWait");
  ASSERT_FALSE(wait->activeSelf());
  buttons[2]->level->Press();  // completed: not pressable
  buttons[5]->level->Press();  // locked
  EXPECT_EQ(LevelBulding::indexT, 0);
  EXPECT_FALSE(wait->activeSelf());
  buttons[3]->level->Press();
  EXPECT_EQ(LevelBulding::indexT, 3);
  EXPECT_EQ(LevelBulding::translateTextLevel, "Ebene 4");
  EXPECT_TRUE(wait->activeSelf());
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(engine.activeSceneIndex(), 2);
}

TEST_F(LevelSelection, ProgressIsPerLanguage) {
  SaveValue v;
  v.languageCount = 5;
  v.progress_ended_levels[5] = 2;
  v.progress_ended_levels[2] = 0;
  v.ValueSave();
  LangList::translate = 5;
  Start(1);
  EXPECT_TRUE(Buttons()[2]->level->interactable);
  LangList::translate = 2;
  Start(1);
  auto ru = Buttons();
  EXPECT_TRUE(ru[0]->level->interactable);
  EXPECT_FALSE(ru[2]->level->interactable);
  EXPECT_EQ(ru[0]->namesbutton->text, "уровень 1");
  EXPECT_TRUE(Shows("выбери уровень"));
}

TEST_F(LevelSelection, NeverMoreThan21Levels) {
  SaveWithLanguage(0);
  engine.RegisterScene(1, [](Scene& s) {
    auto* content = s.CreateObject("LContent");
    auto* b = s.CreateObject("Levels")->AddComponent<LevelBulding>();
    b->LContent = content;
    b->LPrefs = Prefab{"L", [](GameObject& root) {
                         auto* item = root.AddComponent<LevelContent>();
                         item->level = root.AddComponent<Button>();
                       }};
    b->NumberLevels = 40;
  });
  LogCapture log;
  Start(1);
  EXPECT_EQ(engine.activeScene()->root()->Find("LContent")->childCount(), 21);
  EXPECT_TRUE(log.Contains("21 at most"));
}

TEST_F(LevelSelection, ALevelWithoutPictureShowsItsNumberInstead) {
  // Levels 1 and 2 done, 3 open, the rest locked: a locked level shows its lock alone.
  auto buttons = Build(0, 2, 0);
  for (auto* b : buttons) {
    SCOPED_TRACE(b->count);
    GameObject* placeholder = b->picture->gameObject()->Find("Placeholder");
    const bool hasPicture = b->picture->sprite != nullptr;
    EXPECT_EQ(hasPicture, LevelBulding::LevelPicture(b->count) != nullptr);
    EXPECT_EQ(placeholder->activeSelf(), !hasPicture && b->count <= 2);
    if (placeholder->activeSelf()) {
      EXPECT_EQ(placeholder->GetComponent<Text>()->text, std::to_string(b->count + 1));
    }
  }
}

}  // namespace
