// The way through the scenes from application start, and the back key in each of them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "GameTestSupport.h"
#include "menus/BackKey.h"
#include "menus/SceneChanger.h"
#include "platform/io/Files.h"
#include "saved-state/Nrbf.h"

using gametest::GameTest;
using namespace platform;

namespace {

GameObject* LanguageWindow(Engine& engine) {
  return engine.activeScene()->root()->Find("WindowLang");
}

TEST_F(GameTest, FirstRunCreatesTheSaveAndShowsTheSevenLanguages) {
  ASSERT_FALSE(FileExists(SaveFile::SavePath()));
  Start(0);
  EXPECT_EQ(engine.activeSceneIndex(), 0);
  ASSERT_TRUE(FileExists(SaveFile::SavePath()));
  const StoredRecord saved = Saved();
  EXPECT_EQ(saved, StoredRecord(SaveRecord{}));
  EXPECT_TRUE(saved.soundOn);
  EXPECT_EQ(saved.language, -1);

  GameObject* window = LanguageWindow(engine);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->activeSelf());
  GameObject* content = window->Find("LangContent");
  ASSERT_EQ(content->childCount(), 7);
  const char* names[] = {"English",   "Français", "Русский", "Español",
                         "Português", "Deutsch",  "Italiano"};
  for (int i = 0; i < 7; ++i) {
    auto* item = content->GetChild(i)->GetComponent<LanguageButton>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->language, i);
    EXPECT_EQ(item->label->text, names[i]);
  }
}

TEST_F(GameTest, PickingDeutschSavesItAndTheNextRunGoesStraightToAGermanStartScreen) {
  Start(0);
  // Another screen's change since the list started is not what the button writes back: it
  // keeps the record as loaded when the scene started.
  Press("Deutsch");
  EXPECT_EQ(engine.activeSceneIndex(), 3);
  EXPECT_EQ(Languages::current, 5);
  const StoredRecord saved = Saved();
  EXPECT_EQ(saved.language, 5);
  EXPECT_EQ(saved.coins, 180);
  EXPECT_TRUE(saved.soundOn);
  EXPECT_TRUE(Shows("SPIELEN"));
  EXPECT_TRUE(Shows("sprache"));
  EXPECT_TRUE(Shows("wählen Sie die Größe der Spielsteine"));

  // The next run.
  gametest::ResetStatics();
  Engine next;
  scenes::RegisterScenes(next);
  next.LoadSceneImmediately(0);
  next.Frame(1.0 / 60.0);
  EXPECT_EQ(next.activeSceneIndex(), 3);
  EXPECT_EQ(Languages::current, 5);
  next.Frame(1.0 / 60.0);
  EXPECT_NE(gametest::FindText(next, "SPIELEN"), nullptr);
}

TEST_F(GameTest, EnglishCountsAsAChoice) {
  SaveWithLanguage(0);
  Start(0);
  EXPECT_EQ(engine.activeSceneIndex(), 3);
  EXPECT_TRUE(Shows("PLAY"));
  EXPECT_TRUE(Shows("language"));
}

TEST_F(GameTest, ASavedLanguageOutsideTheSevenShowsTheList) {
  for (int bad : {7, 42, -5}) {
    SCOPED_TRACE(bad);
    Languages::current = 2;
    SaveWithLanguage(bad);
    Start(0);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_TRUE(LanguageWindow(engine)->activeSelf());
    EXPECT_EQ(Languages::current, 2);
  }
}

TEST_F(GameTest, TextsNeverReadATableWithALanguageOutsideTheSeven) {
  Languages::current = 99;
  EXPECT_EQ(Languages::CurrentTableIndex(), 0);
  SaveWithLanguage(0);
  Languages::current = 99;
  Start(3);
  EXPECT_TRUE(Shows("PLAY"));
}

TEST_F(GameTest, BackFromTheLevelsShowsTheStartScreenThroughScene0WithoutTheList) {
  SaveWithLanguage(2);
  Languages::current = 2;
  Start(1);
  ASSERT_EQ(engine.activeSceneIndex(), 1);
  engine.PushKey(Key::Escape);
  engine.Frame(1.0 / 60.0);
  ASSERT_EQ(engine.activeSceneIndex(), 0);
  // The language scene starts with the language saved and passes on at the end of that frame.
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(engine.activeSceneIndex(), 3);
  EXPECT_EQ(Saved().language, 2);
  Frames();
  EXPECT_TRUE(Shows("ИГРАТЬ"));
  EXPECT_FALSE(Application::quitRequested());
}

// The back key goes one scene down, never two, and quits only on the start screen.
TEST_F(GameTest, BackKeyInEveryScene) {
  // A bare board scene: only its back-key handler matters here.
  engine.RegisterScene(2, [](Scene& s) { s.CreateObject("Back")->AddComponent<BackKey>(); });
  struct Case {
    int scene;
    int after;  // the scene active once the key has been handled
    bool quits;
  };
  for (Case c : {Case{0, 0, false}, Case{1, 0, false}, Case{2, 1, false}, Case{3, 3, true}}) {
    SCOPED_TRACE(c.scene);
    Application::ResetQuit();
    // The language scene only stays when no language is chosen.
    SaveWithLanguage(c.scene == 0 ? -1 : 0);
    engine.LoadSceneImmediately(c.scene);
    engine.Frame(1.0 / 60.0);
    ASSERT_EQ(engine.activeSceneIndex(), c.scene);
    // What the web page asks before it lets the browser's own back leave the page.
    EXPECT_EQ(BackKeyLeavesGame(engine), c.quits);
    engine.PushKey(Key::Escape);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(engine.activeSceneIndex(), c.after);
    EXPECT_EQ(Application::quitRequested(), c.quits);
  }
}

TEST_F(GameTest, TheLanguageButtonClearsOnlyTheSavedLanguageAndShowsTheList) {
  SaveRecord v;
  v.language = 5;
  v.coins = 345;
  v.tileSize = 1;
  v.soundOn = false;
  v.completedLevels[5] = 4;
  v.Save();
  Start(0);
  ASSERT_EQ(engine.activeSceneIndex(), 3);
  Press("sprache");
  EXPECT_EQ(engine.activeSceneIndex(), 0);
  EXPECT_TRUE(LanguageWindow(engine)->activeSelf());
  StoredRecord expected(v);
  expected.language = -1;
  EXPECT_EQ(Saved(), expected);
}

TEST_F(GameTest, PlayOpensTheLevelSelection) {
  SaveWithLanguage(0);
  Start(3);
  Press("PLAY");
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_TRUE(Shows("choose level"));
}

// A bad sector under one file: reading it fails with EIO.
std::string g_unreadable;
int Unreadable(FileStep step, const std::string& path) {
  return step == FileStep::Read && path == g_unreadable ? EIO : 0;
}

TEST_F(GameTest, ALostSaveFileIsNoFirstRunWhileTheBackupHoldsTheProgress) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"missing", [](const std::string& p) { ::unlink(p.c_str()); }},
      {"a directory",
       [](const std::string& p) {
         ::unlink(p.c_str());
         std::filesystem::create_directory(p);
       }},
      {"a pipe",
       [](const std::string& p) {
         ::unlink(p.c_str());
         ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
       }},
      {"a link to nothing",
       [](const std::string& p) {
         ::unlink(p.c_str());
         std::filesystem::create_symlink(p + ".gone", p);
       }},
      {"on a bad sector",
       [](const std::string& p) {
         g_unreadable = p;
         SetFileFaultHook(Unreadable);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gametest::ResetStatics();
    savetest::TempDataDir fresh;
    SaveRecord progress;
    progress.language = 5;
    progress.coins = 345;
    progress.completedLevels[5] = 4;
    progress.Save();
    progress.Save();  // the first is now the backup
    c.make(SaveFile::SavePath());

    Start(0);
    ASSERT_EQ(engine.activeSceneIndex(), 3) << "the language list of a first run";
    EXPECT_EQ(Languages::current, 5);
    // The start screen saves the tile size as soon as it is picked.
    GameObject* play = engine.activeScene()->root()->Find("PlayScene");
    auto* screen = play ? play->GetComponent<StartScreenSettings>() : nullptr;
    ASSERT_NE(screen, nullptr);
    screen->bigToggle->Press();
    SetFileFaultHook(nullptr);

    const StoredRecord saved = Saved();
    EXPECT_EQ(saved.coins, 345);
    EXPECT_EQ(saved.completedLevels[5], 4);
    EXPECT_EQ(saved.tileSize, 1);
    auto backup = ReadFileBytes(SaveFile::BackupPath());
    ASSERT_TRUE(backup);
    EXPECT_EQ(nrbf::Decode(*backup), StoredRecord(progress));
  }
}

}  // namespace

namespace {

// On the start screen the back key cancels the reset's confirmation before it would quit.
TEST_F(GameTest, BackCancelsTheResetConfirmationFirst) {
  SaveRecord record = SaveWithLanguage(0);
  record.completedLevels[0] = 21;
  record.Save();
  Start(3);
  Press("RESET");
  engine.Advance(0.5);
  ASSERT_TRUE(Shows("All progress\nwill be erased!"));
  EXPECT_FALSE(BackKeyLeavesGame(engine));
  Back();
  engine.Advance(0.5);  // the closing clip
  EXPECT_FALSE(Shows("All progress\nwill be erased!"));
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Saved().completedLevels[0], 21);
  EXPECT_TRUE(BackKeyLeavesGame(engine));
  Back();  // nothing open now: out of the game
  EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
