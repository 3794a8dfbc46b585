// Dialog windows, store links, the please-wait overlay and the photo viewer.
#include <gtest/gtest.h>

#include <string>

#include "../menus/GameTestSupport.h"
#include "platform/ui/Animation.h"
#include "windows/BoardWindows.h"
#include "windows/MoreGames.h"
#include "windows/PhotoButtonReturn.h"
#include "windows/PhotoViewer.h"
#include "windows/PleaseWaitOverlay.h"
#include "windows/RateWindow.h"
#include "windows/RulesWindow.h"
#include "windows/StorePage.h"
#include "windows/WindowControls.h"

using gametest::GameTest;
using namespace platform;

namespace {

// A scene of one test-made object tree, started by a frame.
class WindowTest : public GameTest {
 protected:
  template <class Build>
  void Scene(Build build) {
    // The builder is copied into the registered function, but locals it captures by reference are
    // not: they must be alive whenever scene 7 loads. Tests use such captures to get pointers to
    // the objects they build.
    engine.RegisterScene(7, [build](platform::Scene& s) { build(*s.CreateObject("Root")); });
    Start(7);
  }
  static Text* AddText(GameObject& parent, const std::string& name) {
    return parent.CreateChild(name)->AddComponent<Text>();
  }
  // The clips differ only by name, so tests tell them apart through lastPlayed().
  static Animation* AddClips(GameObject& o, std::initializer_list<const char*> names) {
    auto* anim = o.AddComponent<Animation>();
    for (const char* n : names)
      anim->AddClip(AnimationClip::Make(n, {Tween::Alpha(0, 0.3f, 0, 1)}));
    return anim;
  }
};

// The panel and its child both own a clip of the same name. Only the panel's Animation may play
// it, so a search that picked up the child's would show here.
TEST_F(WindowTest, RateWindowFillsItsTextsAndPlaysItsOwnPanelsClip) {
  Languages::current = 2;
  RateWindow* rate = nullptr;
  Animation *own = nullptr, *inner = nullptr;
  Scene([&](GameObject& root) {
    rate = root.AddComponent<RateWindow>();
    rate->title = AddText(root, "Title");
    rate->message = AddText(root, "Body");
    rate->rateLabel = AddText(root, "Rate");
    rate->closeLabel = AddText(root, "Close");
    auto* panel = root.CreateChild("Panel");
    own = AddClips(*panel, {"ratewindow_anim"});
    inner = AddClips(*panel->CreateChild("Inner"), {"ratewindow_anim"});
    rate->panel = panel;
  });
  EXPECT_EQ(rate->title->text, "ОТЗЫВ");
  EXPECT_EQ(rate->rateLabel->text, "НЕТ, ПАРУ МИНУТ НЕ ЖАЛКО");
  EXPECT_EQ(rate->closeLabel->text, "ЦЕЛЫХ ДВЕ МИНУТЫ? КОНЕЧНО, ЖАЛКО!");
  // rfind with position 0 can match only at the start, so this is a "begins with" check that
  // leaves the rest of the long text open.
  EXPECT_EQ(rate->message->text.rfind("Мы работали", 0), 0u);
  EXPECT_EQ(own->lastPlayed(), "ratewindow_anim");
  EXPECT_EQ(inner->lastPlayed(), "");
}

TEST_F(WindowTest, RatingSavesTheAnswerBeforeTheStorePageOpens) {
  SaveRecord v;
  v.coins = 432;
  v.Save();
  RateWindow* rate = nullptr;
  Scene([&](GameObject& root) {
    rate = root.AddComponent<RateWindow>();
    rate->appId = "com.example.word game&x=1";
  });
  // What the save file holds at the moment the address is handed on.
  bool savedBeforeOpening = false;
  // The sink runs while Rate() is still at work, so reading the save on the "open url:" line shows
  // what was stored by then. A check after Rate() could not tell the order of the two steps.
  Log::SetSink(
      [&](LogLevel, std::string_view line) {
        if (line.find("open url:") != std::string_view::npos) savedBeforeOpening = Saved().rated;
      },
      true);
  rate->Rate();
  // The sink holds a reference to a local of this test, so it must be gone before the test
  // returns.
  Log::ClearSink();
  EXPECT_TRUE(savedBeforeOpening);
  EXPECT_EQ(Application::lastOpenedURL(),
            "https://play.google.com/store/apps/details?id=com.example.word%20game%26x%3D1");
  // The coins saved at the top must survive: Rate() may change the answer but not reset the rest
  // of the record.
  const StoredRecord saved = Saved();
  EXPECT_TRUE(saved.rated);
  EXPECT_EQ(saved.coins, 432);
}

TEST_F(WindowTest, StoreAddressesComeFromTheSettingsAndAreEncoded) {
  scenes::DeclareSettings();
  EXPECT_EQ(storepage::PercentEncode("a-Z_0.9~"), "a-Z_0.9~");
  // Encoding works on UTF-8 bytes, not on characters: ü is the two bytes C3 BC and so becomes two
  // escapes.
  EXPECT_EQ(storepage::PercentEncode("ü/?#"), "%C3%BC%2F%3F%23");
  Settings::Set(storepage::kHostKey, "store.example.org:8443");
  Settings::Set(storepage::kDeveloperIdKey, "Kel mor");
  MoreGames more;
  more.OpenDeveloperPage();
  EXPECT_EQ(Application::lastOpenedURL(),
            "https://store.example.org:8443/store/apps/dev?id=Kel%20mor");
  // A host that would carry a path, credentials or a second address is not taken.
  for (const char* bad : {"evil.example/@x", "a b", "user@host", "", "host:port", ".dot"}) {
    SCOPED_TRACE(bad);
    Settings::Set(storepage::kHostKey, bad);
    // A new capture for each host, so a message logged for an earlier one can't satisfy this
    // check.
    LogCapture log;
    EXPECT_EQ(storepage::AppDetails("id"), "https://play.google.com/store/apps/details?id=id");
    EXPECT_TRUE(log.Contains("is not a host name"));
  }
}

// Both ends of the range are tried with their neighbours: 1 and 65535 are taken, 0 and 65536 are
// not. 99999 and 00000 have as many digits as 65535, so counting digits would not be enough.
TEST_F(WindowTest, TheStoreHostsPortIsFromOneTo65535) {
  scenes::DeclareSettings();
  const struct {
    const char* host;
    bool taken;
  } cases[] = {{"store.example.org:1", true},      {"store.example.org:443", true},
               {"store.example.org:65535", true},  {"store.example.org:65536", false},
               {"store.example.org:99999", false}, {"store.example.org:0", false},
               {"store.example.org:00000", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    Settings::Set(storepage::kHostKey, c.host);
    LogCapture log;
    EXPECT_EQ(storepage::Host(), c.taken ? c.host : storepage::kDefaultHost);
    EXPECT_EQ(log.Contains("is not a host name"), !c.taken);
  }
}

TEST_F(WindowTest, RulesAndMoreGamesTexts) {
  Languages::current = 5;
  RulesWindow* rules = nullptr;
  MoreGames* more = nullptr;
  Scene([&](GameObject& root) {
    rules = root.AddComponent<RulesWindow>();
    rules->title = AddText(root, "T");
    rules->message = AddText(root, "B");
    rules->okLabel = AddText(root, "O");
    more = root.AddComponent<MoreGames>();
    more->label = AddText(root, "M");
  });
  EXPECT_EQ(rules->title->text, "REGELN");
  // Compares the opening sentence and the blank line after it; the rules that follow are not
  // pinned here.
  EXPECT_EQ(rules->message->text.rfind("Finden Sie alle Wörter mit dem Foto als Hinweis.\n\n", 0),
            0u);
  EXPECT_EQ(rules->okLabel->text, "ok");
  EXPECT_EQ(more->label->text, "Unsere anderen Spiele");
}

TEST_F(WindowTest, PleaseWaitSpeaksTheSavedLanguage) {
  struct Case {
    int saved;
    const char* text;
    bool logged;
  };
  // Saved German while the run's language is Russian; a saved index that names no language
  // falls back to the run's.
  for (Case c :
       {Case{5, "bitte warten Sie...", false}, Case{-1, "пожалуйста, подождите...", true}}) {
    SCOPED_TRACE(c.saved);
    SaveWithLanguage(c.saved);
    Languages::current = 2;
    PleaseWaitOverlay* wait = nullptr;
    // Must exist before the scene starts, since the label is filled and the fallback logged during
    // that start.
    LogCapture log;
    Scene([&](GameObject& root) {
      wait = root.AddComponent<PleaseWaitOverlay>();
      wait->overlay = root.CreateChild("Overlay");
      wait->overlay->SetActive(false);
      wait->label = AddText(root, "Text");
    });
    EXPECT_EQ(wait->label->text, c.text);
    EXPECT_EQ(log.Contains("no chosen language"), c.logged);
    // The label already has its text while the overlay is hidden; Show() is needed only to make
    // the overlay visible.
    wait->Show();
    EXPECT_TRUE(wait->overlay->activeSelf());
  }
}

TEST_F(WindowTest, OpeningAWindowAndItsControls) {
  GameObject* window = nullptr;
  Animation* anim = nullptr;
  Scene([&](GameObject& root) {
    window = root.CreateChild("Victory");
    anim = AddClips(*window->CreateChild("Card"), {"open", "close"});
    window->SetActive(false);
  });
  BoardWindows::Open(window, "");
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(anim->lastPlayed(), "");
  // Hidden again so that the next check proves the second Open() showed the window, not the first.
  window->SetActive(false);
  BoardWindows::Open(window, "open");
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(anim->lastPlayed(), "open");

  // The controls are used without a scene object of their own; the window pointer is all they are
  // given. The clip sits on the child Card, so PlayClosingClip has to look below the window
  // itself.
  WindowControls exit;
  exit.window = window;
  exit.PlayClosingClip("close");
  // After a full second the window is still active: playing the closing clip does not hide it, and
  // Close() is a separate step.
  engine.Advance(1.0);
  EXPECT_EQ(anim->lastPlayed(), "close");
  EXPECT_TRUE(window->activeSelf());
  exit.Close();
  EXPECT_FALSE(window->activeSelf());
  exit.Show();
  EXPECT_TRUE(window->activeSelf());
}

class PhotoViewerTest : public WindowTest {
 protected:
  // The base set-up comes first because Scene() needs the engine. The scene has run its start by
  // the time a test body begins, so tests see the viewer already wired to the button.
  void SetUp() override {
    WindowTest::SetUp();
    Scene([&](GameObject& root) {
      auto* photo = root.CreateChild("Photo");
      image = photo->AddComponent<Image>();
      image->sprite = first;
      button = photo->AddComponent<Button>();
      photoAnim = AddClips(*photo, {"OneImageStart"});
      panel = root.CreateChild("Panel");
      panelAnim = AddClips(*panel, {"BigImageWindowStart"});
      big = panel->AddComponent<Image>();
      panel->SetActive(false);
      viewer = root.AddComponent<::PhotoViewer>();
      viewer->photoButton = button;
      viewer->viewerWindow = panel;
      viewer->enlargedPhoto = big;
      returns = root.AddComponent<PhotoButtonReturn>();
      returns->photoButton = button;
    });
  }
  // Initialised with the fixture, before SetUp, because the builder puts it on the photo. Tests
  // compare the shared pointer, so an equal copy of the sprite would not pass.
  std::shared_ptr<Sprite> first = std::make_shared<Sprite>(Sprite{"first", 4, 3, nullptr});
  Image *image = nullptr, *big = nullptr;
  Button* button = nullptr;
  GameObject* panel = nullptr;
  Animation *photoAnim = nullptr, *panelAnim = nullptr;
  ::PhotoViewer* viewer = nullptr;
  PhotoButtonReturn* returns = nullptr;
};

TEST_F(PhotoViewerTest, TapOpensTheEnlargedPhotoOfTheStart) {
  EXPECT_EQ(photoAnim->lastPlayed(), "OneImageStart");
  EXPECT_EQ(big->sprite, first);
  // Swapped after the start and before the tap: a viewer that read the photo's image at each tap
  // would now show "later".
  image->sprite = std::make_shared<Sprite>(Sprite{"later", 1, 1, nullptr});
  button->Press();
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panelAnim->lastPlayed(), "BigImageWindowStart");
  EXPECT_EQ(big->sprite, first);  // the viewer keeps the photo it started with
}

// The wait is bracketed: at 0.45 s the button is still hidden, at 0.55 s it is back.
TEST_F(PhotoViewerTest, ThePhotoButtonReturns049SecondsAfterTheEnd) {
  button->Press();
  returns->OnViewerClosing();
  engine.Advance(0.45);
  EXPECT_FALSE(button->gameObject()->activeSelf());
  engine.Advance(0.1);
  EXPECT_TRUE(button->gameObject()->activeSelf());
  // Back again, a tap opens the viewer again, once: the handler was added once.
  int opened = 0;
  // The viewer window is hidden by hand, so the press below has to open it again for the check to
  // pass.
  panel->SetActive(false);
  button->onClick.AddListener([&] { ++opened; });
  button->Press();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(opened, 1);
  // One handler is the viewer's and one is the counter added above. If the button's return had
  // added the viewer's handler again, there would be three.
  EXPECT_EQ(button->onClick.size(), 2u);
}

// Each call starts its own wait, and a later call neither cancels nor extends an earlier one. The
// first is due at 0.49 s and the second, begun at 0.2 s, at 0.69 s; the checks fall at 0.55 s and
// 0.75 s.
TEST_F(PhotoViewerTest, TwoEndsInQuickSuccessionEachBringTheButtonBack) {
  button->Press();
  returns->OnViewerClosing();
  engine.Advance(0.2);
  returns->OnViewerClosing();
  EXPECT_EQ(returns->runningRoutines(), 2);
  engine.Advance(0.35);  // the first one is due
  EXPECT_TRUE(button->gameObject()->activeSelf());
  // Hidden between the two due times, so only the second routine can bring it back.
  button->gameObject()->SetActive(false);
  engine.Advance(0.2);  // the second one is due
  EXPECT_TRUE(button->gameObject()->activeSelf());
  EXPECT_EQ(returns->runningRoutines(), 0);
}

}  // namespace
