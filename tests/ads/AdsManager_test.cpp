// The ad manager on the game's own board scene, with the test-mode ads service (or, where the
// timing of the calls is the point, a service that records them).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../board/BoardFixture.h"
#include "ads/AdsManager.h"
#include "menus/Banner.h"
#include "menus/SceneChanger.h"
#include "platform/core/Log.h"
#include "platform/io/Settings.h"
#include "platform/services/AdsService.h"
#include "platform/services/TestAdsService.h"
#include "platform/ui/EventSystem.h"
#include "windows/BoardWindows.h"

namespace {

using platform::AdsService;
using platform::BannerPosition;
using platform::GameObject;
using platform::LogCapture;
using platform::Settings;
using platform::ShowResult;
using platform::TestAdsService;

// Knows every placement, and records when the game asks and what it shows.
class RecordingAds final : public AdsService {
 public:
  struct Shared {
    bool bannerReady = false;
    std::vector<double> bannerPolls;  // game times of IsReady("BANNER_AD")
    std::vector<std::string> bannersShown;
    std::vector<BannerPosition> positions;
    int hides = 0;
  };
  explicit RecordingAds(std::shared_ptr<Shared> s) : s_(std::move(s)) {}
  void Initialize(const std::string&, bool) override { initialized_ = true; }
  bool IsInitialized() const override { return initialized_; }
  bool IsReady(const std::string& placement) const override {
    if (placement != "BANNER_AD") return false;
    s_->bannerPolls.push_back(platform::Time::time());
    return s_->bannerReady;
  }
  void Show(const std::string&) override {}
  void Show(const std::string&, ShowCallback) override {}
  void SetBannerPosition(BannerPosition p) override { s_->positions.push_back(p); }
  void ShowBanner(const std::string& placement) override { s_->bannersShown.push_back(placement); }
  void HideBanner() override { ++s_->hides; }

 private:
  std::shared_ptr<Shared> s_;
  bool initialized_ = false;
};

class AdsManagerTest : public boardtest::BoardTest {
 protected:
  AdsManagerTest() : events(engine) {
    Settings::Reset();
    // Level 2 of the fixture's content: no rules window over the board.
    scenes::SetStartSelection(1, 0, 0);
    WriteWords("CAT,DOG,SUN,BEE", 1, 0);
    SaveRecord record;
    record.coins = 250;
    WriteSave(record);
    UseTestService();
  }
  ~AdsManagerTest() override {
    AdsService::Install(nullptr);
    Settings::Reset();
  }

  void UseTestService() {
    auto service = std::make_unique<TestAdsService>();
    ads = service.get();
    AdsService::Install(std::move(service));
  }
  std::shared_ptr<RecordingAds::Shared> UseRecordingService() {
    auto shared = std::make_shared<RecordingAds::Shared>();
    AdsService::Install(std::make_unique<RecordingAds>(shared));
    ads = nullptr;
    return shared;
  }

  AdsManager* manager() const {
    GameObject* o = platform::FindObject("Board");
    return o ? o->GetComponent<AdsManager>() : nullptr;
  }
  // The rewarded-video control, found in the scene whether shown or not.
  GameObject* Control() const {
    return engine.activeScene()->root()->FindDeep("VideoButton", true);
  }
  bool ControlShown() const { return Control()->activeInHierarchy(); }
  void PressControl() {
    Control()->GetComponent<platform::Button>()->Press();
    Frame();
  }
  // The test advert's close control, which the service keeps over every scene.
  void PressClose() {
    GameObject* close = engine.persistentRoot()->FindDeep("Close", false);
    ASSERT_NE(close, nullptr) << "no advert is on screen";
    close->GetComponent<platform::Button>()->Press();
    Frame();  // the outcome arrives between frames
    Frame();
  }
  std::string CoinsText() const { return board()->coinsText->text; }

  // Up to the first offer of the control, the test adverts ready since 3 s.
  void LoadAndOffer() {
    Load();
    engine.Advance(AdsManager::kFirstOfferDelay + 0.1);
    ASSERT_TRUE(ControlShown());
  }

  platform::EventSystem events;
  TestAdsService* ads = nullptr;
};

TEST_F(AdsManagerTest, TheManagerStartsTheServiceInTestModeAndKnowsTheCoinCount) {
  Settings::Set(AdsManager::kGameIdSetting, "game-42");
  LogCapture log;
  Load();
  ASSERT_NE(manager(), nullptr);
  EXPECT_EQ(AdsManager::instance.get(), manager());
  EXPECT_EQ(manager()->gameId, "game-42");
  EXPECT_EQ(manager()->coinsText, board()->coinsText);
  EXPECT_TRUE(ads->IsInitialized());
  EXPECT_TRUE(log.Contains("initialised for game 'game-42' in test mode"));
  EXPECT_FALSE(ControlShown());  // as the scene made it, until the first offer
}

TEST_F(AdsManagerTest, AnInterstitialThatIsNotReadyIsDroppedAndNeverAskedForAgain) {
  Load();
  ASSERT_FALSE(ads->IsReady("video"));               // the test adverts load for 3 s
  for (int word = 0; word < 3; ++word) Solve(word);  // the third of four asks for one
  EXPECT_FALSE(ads->advertShowing());
  engine.Advance(20);
  ASSERT_TRUE(ads->IsReady("video"));
  EXPECT_FALSE(ads->advertShowing());
}

TEST_F(AdsManagerTest, TheThirdSolvedWordOfFourShowsAReadyInterstitial) {
  Load();
  engine.Advance(3);
  Solve(0);
  Solve(1);
  EXPECT_FALSE(ads->advertShowing());
  Solve(2);
  // The solve is seen first, with the board taking no press meanwhile; then the advert.
  EXPECT_FALSE(ads->advertShowing());
  EXPECT_NE(platform::FindObject("HidePanels"), nullptr);
  engine.Advance(BoardController::kInterstitialDelay);
  EXPECT_EQ(ads->showingPlacement(), "video");
  EXPECT_EQ(platform::FindObject("HidePanels"), nullptr);
}

TEST_F(AdsManagerTest, AFinishedRewardedVideoPaysTenCoinsAndWithdrawsTheControlForTenSeconds) {
  // Not ready again when the control comes back: it is offered all the same.
  Settings::Set("ads.reload_after", "60");
  LoadAndOffer();
  PressControl();
  ASSERT_EQ(ads->showingPlacement(), "rewardedVideo");
  engine.Advance(Settings::GetNumber("ads.rewarded_seconds"));
  LogCapture log;
  PressClose();
  EXPECT_TRUE(log.Contains("[info] The ad was successfully shown.\n"));
  EXPECT_EQ(Saved().coins, 260);
  EXPECT_EQ(CoinsText(), "260");
  EXPECT_FALSE(ControlShown());

  engine.Advance(AdsManager::kNextOfferDelay - 0.2);
  EXPECT_FALSE(ControlShown());
  engine.Advance(0.3);
  EXPECT_TRUE(ControlShown());
  ASSERT_FALSE(ads->IsReady("rewardedVideo"));
  PressControl();  // nothing to show: nothing happens, the control stays
  EXPECT_FALSE(ads->advertShowing());
  EXPECT_TRUE(ControlShown());
  EXPECT_EQ(Saved().coins, 260);
}

TEST_F(AdsManagerTest, ARewardedVideoThatIsNotWatchedToTheEndPaysNothing) {
  struct Case {
    const char* mode;  // ads.placement.rewardedVideo
    bool closeEarly;   // the player closes the advert at once
    const char* line;  // with its level
  };
  const Case cases[] = {
      {"ready", true, "[info] The ad was skipped before reaching the end.\n"},
      {"fail", false, "[error] The ad failed to be shown.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    engine.LoadSceneImmediately(1);
    UseTestService();
    Settings::Set("ads.placement.rewardedVideo", c.mode);
    LoadAndOffer();
    LogCapture log;
    PressControl();
    if (c.closeEarly) {
      engine.Advance(1);
      PressClose();
    } else {
      Frame();
    }
    EXPECT_TRUE(log.Contains(c.line)) << log.Text();
    EXPECT_EQ(Saved().coins, 250);
    EXPECT_EQ(CoinsText(), "250");
    EXPECT_TRUE(ControlShown());
    engine.Advance(30);
    EXPECT_TRUE(ControlShown());
  }
}

TEST_F(AdsManagerTest, TheFirstOfferLooksOnceFifteenSecondsAfterTheStart) {
  struct Case {
    const char* readyAfter;  // ads.ready_after
    const char* mode;        // ads.placement.rewardedVideo
    bool shownByScene;       // the control's state as the scene left it
    bool offered;
  };
  const Case cases[] = {
      {"3", "ready", false, true},
      {"20", "ready", false, false},  // ready only after the one look
      {"3", "never", false, false},
      {"3", "never", true, true},  // the manager only ever shows it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.readyAfter) + " " + c.mode + (c.shownByScene ? " shown" : ""));
    engine.LoadSceneImmediately(1);
    UseTestService();
    Settings::Set("ads.ready_after", c.readyAfter);
    Settings::Set("ads.placement.rewardedVideo", c.mode);
    Load();
    Control()->SetActive(c.shownByScene);
    engine.Advance(AdsManager::kFirstOfferDelay - 0.1);
    EXPECT_EQ(ControlShown(), c.shownByScene);
    engine.Advance(60);
    EXPECT_EQ(ControlShown(), c.offered);
  }
}

TEST_F(AdsManagerTest, TheBannerRoutinePollsEveryHalfSecondUntilReadyThroughHides) {
  auto service = UseRecordingService();
  Load();  // the board asks for the banner once it is built
  ASSERT_EQ(service->bannerPolls.size(), 1u);
  engine.Advance(30);
  AdsManager::HideBanner();  // while it waits: the routine goes on
  menus::HideBanner();
  engine.Advance(30);
  ASSERT_GE(service->bannerPolls.size(), 119u);
  ASSERT_LE(service->bannerPolls.size(), 122u);
  for (size_t i = 1; i < service->bannerPolls.size(); ++i)
    EXPECT_NEAR(service->bannerPolls[i] - service->bannerPolls[i - 1], 0.5, 1.0 / 60 + 1e-6);
  EXPECT_TRUE(service->bannersShown.empty());

  service->bannerReady = true;
  engine.Advance(0.6);
  EXPECT_EQ(service->bannersShown, std::vector<std::string>{"BANNER_AD"});
  EXPECT_EQ(service->positions, std::vector<BannerPosition>{BannerPosition::BottomCenter});
  const size_t polls = service->bannerPolls.size();
  engine.Advance(5);
  EXPECT_EQ(service->bannerPolls.size(), polls);  // the routine has ended
}

TEST_F(AdsManagerTest, TheTestBannerAppearsAtTheBottomCentreOnceReady) {
  Settings::Set("ads.ready_after", "10");
  Load();
  engine.Advance(9.9);
  EXPECT_FALSE(ads->bannerVisible());
  engine.Advance(0.7);
  ASSERT_TRUE(ads->bannerVisible());
  engine.Layout();
  GameObject* banner = engine.persistentRoot()->FindDeep("TestBanner", false);
  EXPECT_EQ(banner->worldRect, (platform::Rect{0, 1920 - 150, 1080, 150}));
}

TEST_F(AdsManagerTest, EachShowBannerStartsItsOwnRoutineAndBothShowTheSameBanner) {
  auto service = UseRecordingService();
  Load();
  const int before = manager()->runningRoutines();  // the board's request and the first offer
  manager()->ShowBanner();
  EXPECT_EQ(manager()->runningRoutines(), before + 1);
  engine.Advance(2);
  service->bannerReady = true;
  engine.Advance(0.6);
  EXPECT_EQ(service->bannersShown, (std::vector<std::string>{"BANNER_AD", "BANNER_AD"}));
  EXPECT_EQ(manager()->runningRoutines(), before - 1);  // only the first offer still waits
}

TEST_F(AdsManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsTheRegistration) {
  Load();
  AdsManager* first = manager();
  ASSERT_EQ(AdsManager::instance.get(), first);
  GameObject* other = engine.activeScene()->CreateObject("OtherAds");
  // What AddComponent hands back is still there to look at; it reads as removed at once.
  platform::Weak<AdsManager> second(other->AddComponent<AdsManager>());
  EXPECT_FALSE(second);
  EXPECT_EQ(AdsManager::instance.get(), first);
  Frame();
  EXPECT_EQ(other->GetComponent<AdsManager>(), nullptr);
  EXPECT_NE(platform::FindObject("OtherAds"), nullptr);  // the component goes, not its object
  EXPECT_EQ(AdsManager::instance.get(), first);

  // A manager that went with its scene counts as absent: the next board's takes over.
  engine.LoadSceneImmediately(1);
  EXPECT_EQ(AdsManager::instance.get(), nullptr);
  Load();
  ASSERT_NE(manager(), nullptr);
  EXPECT_EQ(AdsManager::instance.get(), manager());
}

TEST_F(AdsManagerTest, TheBannerCanBeHiddenAfterTheManagerHasGone) {
  Load();
  engine.Advance(3.6);
  ASSERT_TRUE(ads->bannerVisible());
  engine.LoadSceneImmediately(1);  // the banner is kept over the next scene
  ASSERT_EQ(AdsManager::instance.get(), nullptr);
  ASSERT_TRUE(ads->bannerVisible());
  menus::HideBanner();
  EXPECT_FALSE(ads->bannerVisible());

  // Back on a board and off it through a button that leaves with the banner.
  Load();
  engine.Advance(0.6);
  ASSERT_TRUE(ads->bannerVisible());
  SceneChanger loader;
  loader.LoadHidingBanner(GameScene::LevelSelection);
  EXPECT_FALSE(ads->bannerVisible());
}

TEST_F(AdsManagerTest, NoBannerStepBeforeAnyManagerHasRegistered) {
  auto service = UseRecordingService();
  AdsManager::instance = {};
  menus::HideBanner();
  AdsManager::HideBanner();
  EXPECT_EQ(service->hides, 0);
  Load();
  engine.LoadSceneImmediately(1);
  menus::HideBanner();
  EXPECT_EQ(service->hides, 1);
}

TEST_F(AdsManagerTest, AVideoFinishedAfterItsSceneHasGoneStillPaysIntoTheSaveFile) {
  LoadAndOffer();
  PressControl();
  ASSERT_EQ(ads->showingPlacement(), "rewardedVideo");
  engine.LoadSceneImmediately(1);  // the board is left under the advert
  engine.Advance(Settings::GetNumber("ads.rewarded_seconds"));
  LogCapture log;
  PressClose();
  EXPECT_TRUE(log.Contains("[info] The ad was successfully shown.\n"));
  EXPECT_EQ(Saved().coins, 260);
}

}  // namespace

namespace {

// Every way off the board takes the banner away: the back key, the "<" button and the victory
// window's NEXT.
TEST_F(AdsManagerTest, EveryWayOffTheBoardHidesTheBanner) {
  for (const char* way : {"back key", "back button", "next"}) {
    SCOPED_TRACE(way);
    UseTestService();
    Load();
    engine.Advance(0.6 + 3);  // the adverts load, the banner routine finds it ready
    ASSERT_TRUE(ads->bannerVisible());
    const std::string how = way;
    if (how == "back key") {
      engine.PushKey(platform::Key::Escape);
    } else if (how == "back button") {
      platform::FindObject("BackButton")->GetComponent<platform::Button>()->Press();
    } else {
      GameObject* victory = engine.activeScene()->root()->Find("VictoryWindow");
      BoardWindows::Open(victory, "");
      victory->FindDeep("NextButton", false)->GetComponent<platform::Button>()->Press();
    }
    Frame();
    Frame();
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_FALSE(ads->bannerVisible());
  }
}

}  // namespace
