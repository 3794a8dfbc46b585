/*
 * Drives the test advert service on the engine's simulated clock and checks when placements become
 * ready, how a show ends and what the overlay and banner cover. Tests put their overrides into the
 * process-wide Settings before Initialize, then move time with Advance or single frames. Show only
 * starts an advert or notes a refusal; its result comes through the callback in a later frame, so
 * a frame has to run before the recorded outcomes are read. Overlay and banner objects are found
 * by name under the engine's persistent root, which is why they can be followed across scene
 * loads.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Settings.h"
#include "platform/services/AdsService.h"
#include "platform/services/TestAdsService.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"

using namespace platform;

namespace {

// The frame state is sampled at the moment of the callback, because it can't be worked out
// afterwards.
struct Outcome {
  ShowResult result;
  bool inFrame;
};

// Member order matters: `events` is built from `engine`, so the engine is declared first and
// destroyed last.
struct AdsTest : ::testing::Test {
  AdsTest() : events(engine) {
    Settings::Reset();
    engine.RegisterScene(0, [](Scene&) {});
    // A second empty scene gives the tests somewhere to go when they check what survives a scene
    // load.
    engine.RegisterScene(1, [](Scene&) {});
    engine.LoadSceneImmediately(0);
    auto service = std::make_unique<TestAdsService>();
    // The raw pointer is taken before the move, which leaves `service` empty. It is valid only
    // while this service stays installed.
    ads = service.get();
    AdsService::Install(std::move(service));
  }
  ~AdsTest() override {
    // A destructor body runs before the members are destroyed, so the service is uninstalled while
    // the engine still exists.
    AdsService::Install(nullptr);
    Settings::Reset();
  }

  // Initialises and waits until the placements are ready.
  void StartReady() {
    ads->Initialize("test-game", true);
    // Three seconds is the default loading delay. Tests that change ads.ready_after advance the
    // clock themselves instead of using this helper.
    engine.Advance(3);
  }
  // The callback holds `this`, so it must not run after the fixture has gone. Results are appended
  // in the order they arrive.
  AdsService::ShowCallback Record() {
    return [this](ShowResult r) { outcomes.push_back({r, engine.inFrame()}); };
  }
  // The `false` leaves inactive objects out of the search, so null means either that the object
  // doesn't exist or that it is hidden.
  GameObject* Kept(const std::string& name) {
    return engine.persistentRoot()->FindDeep(name, false);
  }
  // Null while the close control is hidden, as during an interstitial's countdown, so a test that
  // presses the result must first have let enough time pass.
  Button* CloseButton() {
    GameObject* o = Kept("Close");
    return o ? o->GetComponent<Button>() : nullptr;
  }
  // An empty string means that no countdown is on screen, which keeps that case apart from a
  // countdown that has reached "0".
  std::string Countdown() {
    GameObject* o = Kept("Countdown");
    return o ? o->GetComponent<Text>()->text : "";
  }
  // Press and release each get their own frame. As the release is handled inside a frame, a result
  // it causes is already recorded when this returns, unlike after a direct Press() between frames.
  void Tap(Vec2 at) {
    engine.PushPointer({PointerPhase::Down, at, 0});
    engine.Frame(0.016);
    engine.PushPointer({PointerPhase::Up, at, 0});
    engine.Frame(0.016);
  }
  // Layout runs first so that worldRect is current. The assertion leaves only this helper: on a
  // null object the calling test carries on without a tap.
  void TapObject(GameObject* o) {
    engine.Layout();
    ASSERT_NE(o, nullptr);
    Tap(o->worldRect.Center());
  }

  Engine engine;
  EventSystem events;
  TestAdsService* ads = nullptr;
  std::vector<Outcome> outcomes;
};

TEST_F(AdsTest, PlacementsBecomeReadyAfterInitialiseAndAgainAfterEachShow) {
  EXPECT_FALSE(ads->IsReady("video"));  // before Initialize
  ads->Initialize("test-game", true);
  engine.Frame(0);  // starts what the service put up
  // The idle loop sleeps until the placements are due, and needs no frame before.
  EXPECT_FALSE(engine.needsFrame());
  ASSERT_TRUE(engine.nextDeadline());
  // Time starts at 0 and the default delay is 3 seconds, so the first wake-up is due at exactly
  // 3.0.
  EXPECT_DOUBLE_EQ(*engine.nextDeadline(), 3.0);
  engine.Advance(2.9);
  for (const char* p : {"video", "rewardedVideo", "BANNER_AD"}) EXPECT_FALSE(ads->IsReady(p)) << p;
  engine.Advance(0.1);
  for (const char* p : {"video", "rewardedVideo", "BANNER_AD"}) EXPECT_TRUE(ads->IsReady(p)) << p;
  // With all three placements loaded nothing is left to wait for, so the loop has no wake-up time
  // at all.
  EXPECT_FALSE(engine.nextDeadline());
  EXPECT_FALSE(engine.needsFrame());

  ads->Show("video");
  EXPECT_FALSE(ads->IsReady("video"));         // not while it is on screen
  EXPECT_TRUE(ads->IsReady("rewardedVideo"));  // the others stay ready
  // The interstitial's close control appears only after its 5 seconds, so CloseButton() would
  // return null before that.
  engine.Advance(5);
  CloseButton()->Press();
  const double closedAt = engine.time();
  EXPECT_FALSE(ads->IsReady("video"));
  ASSERT_TRUE(engine.nextDeadline());
  // Reloading counts from the closing, not from the show: shown at 3, closed at 8, ready again at
  // 16. The comparison is approximate because the clock is a sum of floating-point steps.
  EXPECT_NEAR(*engine.nextDeadline(), closedAt + 8, 1e-6);
  engine.Advance(7.9);
  EXPECT_FALSE(ads->IsReady("video"));
  engine.Advance(0.1);
  EXPECT_TRUE(ads->IsReady("video"));
}

// With these values the video is ready at 1, can be closed at 1.5 and is ready again at 3.5. The
// checks at 0.1 seconds before the reload ends and at its end pin the delay down from both sides.
TEST_F(AdsTest, ReadinessDelaysComeFromTheSettings) {
  Settings::Set("ads.ready_after", "1");
  Settings::Set("ads.reload_after", "2");
  Settings::Set("ads.interstitial_seconds", "0.5");
  ads->Initialize("test-game", true);
  engine.Advance(1);
  ASSERT_TRUE(ads->IsReady("video"));
  ads->Show("video");
  engine.Advance(0.5);
  ASSERT_NE(CloseButton(), nullptr);
  EXPECT_TRUE(CloseButton()->isActiveAndEnabled());
  CloseButton()->Press();
  engine.Advance(1.9);
  EXPECT_FALSE(ads->IsReady("video"));
  engine.Advance(0.1);
  EXPECT_TRUE(ads->IsReady("video"));
}

// A bad value must not disable anything: the delay falls back to 3 seconds, and the placement with
// an unknown mode still loads like a normal one.
TEST_F(AdsTest, BadSettingsAreLoggedAndTheDefaultsUsed) {
  Settings::Set("ads.ready_after", "soon");
  Settings::Set("ads.placement.video", "sometimes");
  LogCapture log;
  ads->Initialize("test-game", true);
  EXPECT_TRUE(log.Contains("ads.ready_after"));
  EXPECT_TRUE(log.Contains("'ads.placement.video' is 'sometimes'"));
  engine.Advance(3);
  EXPECT_TRUE(ads->IsReady("video"));
}

// No time passes after the second call, so a restarted load would show up at once as a placement
// that isn't ready.
TEST_F(AdsTest, ASecondInitialiseChangesNothing) {
  StartReady();
  ads->Initialize("test-game", true);
  EXPECT_TRUE(ads->IsReady("video"));
}

// Each way a show can end: the callback comes exactly once, inside a frame, never from inside
// Show itself.
TEST_F(AdsTest, ShowWithCallbackReportsEachOutcomeOnceInsideAFrame) {
  struct Case {
    const char* name;
    const char* placement;
    const char* mode;   // ads.placement.<placement>
    double closeAfter;  // seconds the advert is watched; < 0: nothing to close
    ShowResult expected;
  };
  // The rewarded video counts as watched from 8 seconds on, so 7.5 and 8 lie on either side of
  // that limit. The interstitial has no early case because its close control isn't there before 5
  // seconds.
  const Case cases[] = {
      {"interstitial watched", "video", "ready", 5, ShowResult::Finished},
      {"rewarded watched", "rewardedVideo", "ready", 8, ShowResult::Finished},
      {"rewarded closed early", "rewardedVideo", "ready", 7.5, ShowResult::Skipped},
      {"rewarded closed at once", "rewardedVideo", "ready", 0, ShowResult::Skipped},
      {"failing placement", "rewardedVideo", "fail", -1, ShowResult::Failed},
      {"never-ready placement", "video", "never", -1, ShowResult::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These shadow the fixture's engine and event system, so each case starts at time zero with no
    // overlay left from the case before.
    Engine engine;
    EventSystem events(engine);
    engine.RegisterScene(0, [](Scene&) {});
    engine.LoadSceneImmediately(0);
    Settings::Reset();
    // The mode has to be set between the reset, which would wipe it, and Initialize.
    Settings::Set(std::string("ads.placement.") + c.placement, c.mode);
    TestAdsService service;
    service.Initialize("test-game", true);
    engine.Advance(3);
    std::vector<Outcome> got;
    service.Show(c.placement, [&](ShowResult r) { got.push_back({r, engine.inFrame()}); });
    EXPECT_TRUE(got.empty());
    // The sign of closeAfter also says whether an advert is expected on screen: the two failing
    // cases must not open one.
    EXPECT_EQ(service.advertShowing(), c.closeAfter >= 0);
    if (c.closeAfter >= 0) {
      engine.Advance(c.closeAfter);
      GameObject* close = engine.persistentRoot()->FindDeep("Close", false);
      ASSERT_NE(close, nullptr);
      close->GetComponent<Button>()->Press();
      EXPECT_FALSE(service.advertShowing());
      EXPECT_TRUE(got.empty());  // pressed between frames: waits for the next one
    }
    // Delivers whatever is waiting: the result of the press above or, in the failing cases, the
    // failure noted by Show.
    engine.Frame(0.016);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].result, c.expected);
    EXPECT_TRUE(got[0].inFrame);
    // Twenty seconds is well past the 8-second reload, so a second callback tied to the reload
    // would be caught here.
    engine.Advance(20);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_FALSE(engine.needsFrame());
  }
}

// Nothing was on screen, so no reload starts and the placement is still ready after the failure.
TEST_F(AdsTest, AFailingPlacementReportsReadyButShowsNothing) {
  Settings::Set("ads.placement.video", "fail");
  StartReady();
  EXPECT_TRUE(ads->IsReady("video"));
  ads->Show("video", Record());
  EXPECT_EQ(Kept("TestAdOverlay"), nullptr);
  engine.Frame(0.016);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].result, ShowResult::Failed);
  EXPECT_TRUE(ads->IsReady("video"));
}

TEST_F(AdsTest, ANeverReadyPlacementStaysUnreadyAndWakesNobody) {
  Settings::Set("ads.placement.rewardedVideo", "never");
  ads->Initialize("test-game", true);
  engine.Advance(3);
  // The other two placements have loaded by now, so a remaining deadline could only come from the
  // one that never loads.
  EXPECT_FALSE(engine.nextDeadline());
  engine.Advance(120);
  EXPECT_FALSE(ads->IsReady("rewardedVideo"));
  EXPECT_TRUE(ads->IsReady("video"));
}

TEST_F(AdsTest, SwitchedOffAdvertsAreNeverReady) {
  Settings::Set("ads.enabled", "false");
  StartReady();
  engine.Advance(60);
  for (const char* p : {"video", "rewardedVideo", "BANNER_AD"}) EXPECT_FALSE(ads->IsReady(p)) << p;
  // Even with adverts switched off the caller gets an answer, so code that waits for the callback
  // doesn't hang. The banner call has no callback and simply shows nothing.
  ads->Show("rewardedVideo", Record());
  ads->ShowBanner("BANNER_AD");
  engine.Frame(0.016);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].result, ShowResult::Failed);
  EXPECT_FALSE(ads->bannerVisible());
}

// What a caller waiting for a placement is told: unknown before the service starts and while
// a shown video reloads, the time left while it loads, 0 once ready, infinity when it never
// will be.
TEST_F(AdsTest, TheTimeUntilReadyIsKnownWhileAPlacementLoads) {
  const double kNever = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(ads->SecondsUntilReady("video").has_value());  // not initialised
  Settings::Set("ads.ready_after", "5");
  Settings::Set("ads.placement.rewardedVideo", "never");
  ads->Initialize("test-game", true);
  // Comparing an optional with a plain number succeeds only if it holds a value, so this also
  // proves that the time is known.
  EXPECT_EQ(ads->SecondsUntilReady("video"), 5.0);
  EXPECT_EQ(ads->SecondsUntilReady("rewardedVideo"), kNever);
  EXPECT_EQ(ads->SecondsUntilReady("no such placement"), kNever);
  engine.Advance(2);
  // 5 seconds of loading less 2 elapsed leaves 3. An unknown time becomes -1 and fails the
  // comparison.
  EXPECT_NEAR(ads->SecondsUntilReady("BANNER_AD").value_or(-1), 3.0, 1e-9);
  engine.Advance(3);
  EXPECT_EQ(ads->SecondsUntilReady("video"), 0.0);
  ads->Show("video");
  EXPECT_FALSE(ads->SecondsUntilReady("video").has_value());  // reloads when closed
}

TEST_F(AdsTest, SwitchedOffAdvertsWillNeverBeReady) {
  Settings::Set("ads.enabled", "false");
  ads->Initialize("test-game", true);
  // Infinity is reported as soon as the service is initialised, with no time passing, so a waiting
  // caller can give up immediately.
  for (const char* p : {"video", "rewardedVideo", "BANNER_AD"})
    EXPECT_EQ(ads->SecondsUntilReady(p), std::numeric_limits<double>::infinity()) << p;
}

TEST_F(AdsTest, ShowsThatCannotHappenFailThroughTheCallback) {
  ads->Show("video", Record());  // not initialised yet
  StartReady();
  LogCapture log;
  ads->Show("no-such-placement", Record());
  EXPECT_TRUE(log.Contains("unknown placement"));
  ads->Show("BANNER_AD", Record());  // a banner is not a video
  // The one show of the five that succeeds. Its callback stays silent while the advert is open,
  // which is why four outcomes are expected below.
  ads->Show("video", Record());
  ads->Show("rewardedVideo", Record());  // while the first is on screen
  engine.Frame(0.016);
  ASSERT_EQ(outcomes.size(), 4u);
  for (auto& o : outcomes) EXPECT_EQ(o.result, ShowResult::Failed);
  EXPECT_EQ(ads->showingPlacement(), "video");
}

TEST_F(AdsTest, TheInterstitialCountsDownAndOffersCloseOnlyAtTheEnd) {
  StartReady();
  ads->Show("video", Record());
  ASSERT_NE(Kept("TestAdOverlay"), nullptr);
  EXPECT_EQ(Countdown(), "5");
  EXPECT_EQ(CloseButton(), nullptr);  // hidden: not found among the active objects
  EXPECT_TRUE(engine.needsFrame());   // the countdown runs
  engine.Advance(1.5);
  // The countdown rounds up: 5 - 1.5 leaves 3.5 seconds, shown as "4". It reads "0" only when the
  // full 5 seconds are over.
  EXPECT_EQ(Countdown(), "4");
  engine.Advance(3.5);
  EXPECT_EQ(Countdown(), "0");
  ASSERT_NE(CloseButton(), nullptr);
  engine.Frame(0.016);                // starts the close control that has just appeared
  EXPECT_FALSE(engine.needsFrame());  // waiting for the press only
  TapObject(CloseButton()->gameObject());
  EXPECT_EQ(Kept("TestAdOverlay"), nullptr);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].result, ShowResult::Finished);
}

TEST_F(AdsTest, TheRewardedVideoCanBeClosedAtAnyTime) {
  StartReady();
  ads->Show("rewardedVideo", Record());
  EXPECT_EQ(Countdown(), "8");
  ASSERT_NE(CloseButton(), nullptr);
  // No time has passed since the show, so the control is usable from the first moment, while the
  // countdown still reads 8.
  EXPECT_TRUE(CloseButton()->isActiveAndEnabled());
}

TEST_F(AdsTest, TheBackKeyClosesAnAdvertOnlyWhereItsCloseControlWouldAndNeverReachesTheScene) {
  StartReady();
  // Returns whether the scene would see the key. GetKeyDown is read right after the frame that
  // handled the key, since it reports a press for that frame only.
  auto back = [&] {
    engine.PushKey(Key::Escape);
    engine.Frame(0.016);
    return Input::GetKeyDown(Key::Escape);
  };
  ads->Show("video", Record());
  EXPECT_FALSE(back());  // mid-countdown: ignored, but kept from the scene
  EXPECT_TRUE(ads->advertShowing());
  engine.Advance(5.0);
  EXPECT_FALSE(back());
  EXPECT_FALSE(ads->advertShowing());
  // One more frame gives the result of the closing time to arrive before it is counted.
  engine.Frame(0.016);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].result, ShowResult::Finished);

  engine.Advance(9.0);  // ready again
  ads->Show("rewardedVideo", Record());
  EXPECT_FALSE(back());  // a rewarded video closes at once, without its reward
  engine.Frame(0.016);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[1].result, ShowResult::Skipped);
  EXPECT_TRUE(back());  // nothing on screen: the scene has it
}

TEST_F(AdsTest, TheOverlayCoversTheSceneAndSwallowsItsPresses) {
  int scenePresses = 0;
  GameObject* under = engine.activeScene()->CreateObject("under");
  under->AddComponent<Image>();
  under->AddComponent<Button>()->onClick.AddListener([&] { ++scenePresses; });
  StartReady();
  ads->Show("rewardedVideo", Record());
  // The middle and two opposite corners of the 1080 x 1920 screen. None of them lies on the close
  // control, so the advert has to stay open.
  for (Vec2 at : {Vec2{540, 960}, Vec2{20, 20}, Vec2{1060, 1900}}) Tap(at);
  EXPECT_EQ(scenePresses, 0);
  EXPECT_TRUE(ads->advertShowing());
  TapObject(CloseButton()->gameObject());
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].result, ShowResult::Skipped);
  // The same point that was swallowed before now reaches the button, which proves that the overlay
  // was what blocked it.
  Tap({540, 960});
  EXPECT_EQ(scenePresses, 1);
}

TEST_F(AdsTest, TheOverlayOutlivesASceneLoadAndCoversWhatIsKeptBeforeIt) {
  StartReady();
  // Created before the show and under the same persistent root, so the overlay has to be placed
  // above it and not merely above the scene.
  GameObject* kept = engine.persistentRoot()->CreateChild("kept-by-the-game");
  kept->AddComponent<Image>();
  kept->AddComponent<Button>();
  ads->Show("video", Record());
  engine.LoadSceneImmediately(1);
  // HitTest works on laid-out rectangles, so the layout is brought up to date after the scene
  // change.
  engine.Layout();
  EXPECT_EQ(events.HitTest({540, 300}).object->name, "Shade");
  // The countdown keeps running after the scene load: 5 seconds later the close control is there
  // as usual.
  engine.Advance(5);
  ASSERT_NE(CloseButton(), nullptr);
  CloseButton()->Press();
  engine.Frame(0.016);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].result, ShowResult::Finished);
}

TEST_F(AdsTest, TheBannerHidesWithoutBeingDestroyedAndComesBack) {
  ads->Initialize("test-game", true);
  ads->SetBannerPosition(BannerPosition::BottomCenter);
  ads->ShowBanner("BANNER_AD");  // not ready yet: nothing
  EXPECT_FALSE(ads->bannerVisible());
  ads->HideBanner();  // safe with no banner
  engine.Advance(3);
  ads->ShowBanner("BANNER_AD");
  ASSERT_TRUE(ads->bannerVisible());
  GameObject* banner = Kept("TestBanner");
  ASSERT_NE(banner, nullptr);
  engine.Layout();
  // The origin is the top left corner, so a strip 150 high at the bottom starts at y = 1770 and
  // spans the full width.
  EXPECT_EQ(banner->worldRect, (Rect{0, 1920 - 150, 1080, 150}));
  engine.Frame(0.016);
  EXPECT_FALSE(engine.needsFrame());  // a banner costs no frames once drawn
  // The id is kept as a number, so the later comparison shows whether the banner object was reused
  // or rebuilt.
  const int id = banner->id();

  ads->HideBanner();
  EXPECT_FALSE(ads->bannerVisible());
  engine.LoadSceneImmediately(1);
  ads->ShowBanner("BANNER_AD");
  ASSERT_TRUE(ads->bannerVisible());
  EXPECT_EQ(Kept("TestBanner")->id(), id);  // the same banner, kept loaded

  // Moving the banner while it is visible takes effect on the existing object; it needn't be
  // hidden and shown again.
  ads->SetBannerPosition(BannerPosition::TopCenter);
  engine.Layout();
  EXPECT_EQ(Kept("TestBanner")->worldRect, (Rect{0, 0, 1080, 150}));
}

TEST_F(AdsTest, TheBannerTakesThePressesAimedAtItAndLiesUnderAVideo) {
  int scenePresses = 0;
  GameObject* under = engine.activeScene()->CreateObject("under");
  under->AddComponent<Image>();
  under->AddComponent<Button>()->onClick.AddListener([&] { ++scenePresses; });
  StartReady();
  ads->ShowBanner("BANNER_AD");
  // The banner covers y from 1770 to 1920, so 1850 hits it, while 900 goes to the scene's button.
  Tap({540, 1850});
  EXPECT_EQ(scenePresses, 0);
  Tap({540, 900});
  EXPECT_EQ(scenePresses, 1);
  ads->Show("video");
  engine.Layout();
  EXPECT_EQ(events.HitTest({540, 1850}).object->name, "Shade");
}

TEST_F(AdsTest, ACallbackMayShowAgain) {
  StartReady();
  // Starts a show from inside a callback. The nested call is refused because the placement is
  // reloading, and that refusal must also come through its callback.
  ads->Show("rewardedVideo", [&](ShowResult first) {
    outcomes.push_back({first, engine.inFrame()});
    ads->Show("rewardedVideo", Record());  // just closed: not ready again yet
  });
  CloseButton()->Press();
  // Two frames, because the nested result is only created while the first one is being delivered.
  engine.Frame(0.016);
  engine.Frame(0.016);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0].result, ShowResult::Skipped);
  EXPECT_EQ(outcomes[1].result, ShowResult::Failed);
  EXPECT_TRUE(outcomes[1].inFrame);
}

TEST(AdsServiceLifetime, TheServiceStartsAfreshWithANewEngine) {
  Settings::Reset();
  // Declared outside the block so that it outlives the first engine.
  TestAdsService service;
  {
    Engine first;
    first.RegisterScene(0, [](Scene&) {});
    first.LoadSceneImmediately(0);
    service.Initialize("test-game", true);
    first.Advance(3);
    service.ShowBanner("BANNER_AD");
    // This counter dies with the block while the service lives on, so the callback must not be run
    // once the engine has gone.
    int calls = 0;
    service.Show("video", [&](ShowResult) { ++calls; });
    ASSERT_TRUE(service.advertShowing());
  }  // the engine goes with the advert on screen; nothing of it may be touched again
  EXPECT_FALSE(service.IsInitialized());
  EXPECT_FALSE(service.advertShowing());
  EXPECT_FALSE(service.bannerVisible());
  Engine second;
  second.RegisterScene(0, [](Scene&) {});
  second.LoadSceneImmediately(0);
  // A new engine alone doesn't bring the placements back; Initialize has to be called again, and
  // loading starts from the beginning.
  EXPECT_FALSE(service.IsReady("video"));
  service.Initialize("test-game", true);
  second.Advance(3);
  EXPECT_TRUE(service.IsReady("video"));
  // The banner shown on the first engine went with it, so this one has to be built anew.
  service.ShowBanner("BANNER_AD");
  EXPECT_TRUE(service.bannerVisible());
}

TEST(AdsServiceLifetime, TheProcessWideServiceIsTheTestOneUntilAnotherIsInstalled) {
  // Installing null puts the default back, so Get() still returns a usable service afterwards.
  AdsService::Install(nullptr);
  EXPECT_NE(dynamic_cast<TestAdsService*>(&AdsService::Get()), nullptr);
  // Hiding the banner is safe with no engine and nothing shown.
  AdsService::Get().HideBanner();
  EXPECT_FALSE(AdsService::Get().IsReady("BANNER_AD"));
}

}  // namespace
