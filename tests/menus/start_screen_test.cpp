// The start screen's tile-size choice and texts.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

using gametest::GameTest;
using namespace platform;

namespace {

// Each test saves a record, starts scene 3 and compares the toggles, the static tileSize and the
// record on disk, which must agree after every choice. Open attaches the counting listeners only
// after Start, so notified leaves out whatever happens while the screen is being set up. A record
// with a negative language is opened as language 0.
class StartScreen : public GameTest {
 protected:
  void Open(SaveRecord v) {
    v.Save();
    Languages::current = v.language < 0 ? 0 : v.language;
    Start(3);
    screen = engine.activeScene()->root()->Find("PlayScene")->GetComponent<StartScreenSettings>();
    // Counts every notification of the toggles, whoever causes it.
    screen->standardToggle->onValueChanged.AddListener([this](bool) { ++notified; });
    screen->bigToggle->onValueChanged.AddListener([this](bool) { ++notified; });
  }
  StartScreenSettings* screen = nullptr;
  int notified = 0;
};

TEST_F(StartScreen, NewPlayerSeesTheStandardSizeChosen) {
  // The static starts at 1 although a new record means 0, so the 0 after Open shows that the
  // screen set it from the record.
  EXPECT_EQ(StartScreenSettings::tileSize, 1);  // until the start screen first starts
  Open(SaveRecord{});
  EXPECT_EQ(StartScreenSettings::tileSize, 0);
  EXPECT_TRUE(screen->standardToggle->isOn());
  EXPECT_FALSE(screen->bigToggle->isOn());
}

TEST_F(StartScreen, SwitchingTogglesFromCodeNeverRunsTheHandlers) {
  SaveRecord v;
  v.tileSize = 1;
  Open(v);
  EXPECT_FALSE(screen->standardToggle->isOn());
  EXPECT_TRUE(screen->bigToggle->isOn());
  // A handler called as code would call it switches both toggles, silently.
  screen->ChooseStandard();
  EXPECT_TRUE(screen->standardToggle->isOn());
  EXPECT_FALSE(screen->bigToggle->isOn());
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(Saved().tileSize, 0);
}

TEST_F(StartScreen, PickingBigPersistsToTheNextRun) {
  Open(SaveRecord{});
  // Goes through the toggle as a player's tap would, unlike the direct handler call in the test
  // above, so one notification is expected.
  screen->bigToggle->Press();
  EXPECT_EQ(notified, 1);  // the press itself; switching the standard toggle off is silent
  EXPECT_EQ(StartScreenSettings::tileSize, 1);
  EXPECT_EQ(Saved().tileSize, 1);
  EXPECT_TRUE(screen->bigToggle->isOn());
  EXPECT_FALSE(screen->standardToggle->isOn());

  // Clears the statics as a new run would, so the 1 expected below can only come from the saved
  // record. The old screen pointer belongs to the previous scene, hence the new look-up.
  gametest::ResetStatics();
  Start(3);
  auto* again =
      engine.activeScene()->root()->Find("PlayScene")->GetComponent<StartScreenSettings>();
  EXPECT_EQ(StartScreenSettings::tileSize, 1);
  EXPECT_TRUE(again->bigToggle->isOn());
  EXPECT_FALSE(again->standardToggle->isOn());
}

TEST_F(StartScreen, AChoiceReloadsTheRecordBeforeSavingIt) {
  Open(SaveRecord{});
  SaveRecord elsewhere;
  elsewhere.Load();
  elsewhere.coins = 777;
  // The record changes on disk while the screen is open. Had the screen saved a copy it loaded
  // earlier, the 777 coins would be lost.
  elsewhere.Save();
  screen->standardToggle->Press();  // the size already in force: saved again, nothing else changes
  const StoredRecord saved = Saved();
  EXPECT_EQ(saved.tileSize, 0);
  EXPECT_EQ(saved.coins, 777);
  EXPECT_TRUE(screen->standardToggle->isOn());
  EXPECT_FALSE(screen->bigToggle->isOn());
}

TEST_F(StartScreen, TextsFollowTheLanguage) {
  struct Case {
    int language;
    const char* play;
    const char* lang;
    const char* big;
  };
  for (Case c : {Case{0, "PLAY", "language", "big"}, Case{2, "ИГРАТЬ", "язык", "большой"},
                 Case{5, "SPIELEN", "sprache", "groß"}}) {
    SCOPED_TRACE(c.language);
    SaveRecord v;
    v.language = c.language;
    Open(v);
    EXPECT_EQ(screen->playLabel->text, c.play);
    EXPECT_EQ(screen->languageLabel->text, c.lang);
    EXPECT_EQ(screen->bigLabel->text, c.big);
  }
}

}  // namespace
