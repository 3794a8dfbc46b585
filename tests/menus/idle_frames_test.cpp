// An idle screen runs no frames: the start screen, the level selection and the board, left
// alone on the shipped content, are driven the way the desktop and web loops drive the engine
// (a frame at the next display refresh while one is due, else a sleep until the earliest
// deadline, else a sleep until input), and only the timers that have something to do wake
// them, each at its due time.
#include <cmath>
#include <optional>
#include <vector>

#include "GameTestSupport.h"
#include "ads/AdsManager.h"
#include "hints-coins/Purchaser.h"
#include "platform/core/FrameStep.h"
#include "platform/io/Resources.h"
#include "platform/services/AdsService.h"
#include "platform/services/TestAdsService.h"

namespace gametest {
namespace {

using platform::Settings;

constexpr double kRefresh = 1.0 / 60;  // the display's refresh: when a due frame runs

// A frame the loop ran: when (the loop's own clock) and the game time after it.
struct LoopFrame {
  double at = 0;
  double gameTime = 0;
};

// Drives the engine as the loops do, for `seconds` of the loop's clock or until it would sleep
// until input (with `untilAsleep`, until its first sleep of any kind). `afterFrame` sees the
// state after every frame.
class LoopDriver {
 public:
  explicit LoopDriver(platform::Engine& engine) : engine_(engine) {}

  std::vector<LoopFrame> Run(double seconds, bool untilAsleep = false,
                             const std::function<void()>& afterFrame = {}) {
    std::vector<LoopFrame> frames;
    const double end = now_ + seconds;
    for (int guard = 0; guard < 100000; ++guard) {
      const std::optional<double> wait = platform::SecondsUntilNextFrame(engine_);
      if (!wait) break;  // asleep until input
      if (untilAsleep && *wait > 0) break;
      const double wake = *wait > 0 ? now_ + *wait : now_ + kRefresh;
      if (wake > end) {
        now_ = end;
        break;
      }
      now_ = wake;
      const platform::FrameStep step = platform::NextFrameStep(engine_, now_ - last_);
      if (!step.run) continue;
      last_ = now_;
      engine_.Frame(step.dt);
      engine_.dirty = false;  // painted
      frames.push_back({now_, engine_.time()});
      if (afterFrame) afterFrame();
    }
    return frames;
  }
  double now() const { return now_; }

 private:
  platform::Engine& engine_;
  double now_ = 0;
  double last_ = 0;
};

class IdleFrames : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    platform::Application::SetContentPath(std::string(BRIVOLAN_SOURCE_DIR) + "/content");
    platform::Resources::ClearCache();
    SaveWithLanguage(0);
    Languages::current = 0;
  }
  // The test-mode ads service of this engine.
  static platform::TestAdsService* Ads() {
    return dynamic_cast<platform::TestAdsService*>(&platform::AdsService::Get());
  }
  bool VideoOffered() const {
    auto* manager = AdsManager::instance.get();
    return manager && !manager->rewardedVideoButtons.empty() &&
           manager->rewardedVideoButtons[0]->activeSelf();
  }
  // The board of level 1, opened from the level selection as a player does, and settled:
  // its entrance has played and the loop has gone to sleep for the first time.
  void OpenBoard() {
    Start(1);
    Press("level 1");
    ASSERT_EQ(engine.activeSceneIndex(), 2);
    boardOpenedAt = engine.time();
    loop.Run(10, true);
  }

  LoopDriver loop{engine};
  double boardOpenedAt = 0;
};

TEST_F(IdleFrames, TheStartScreenAndTheLevelSelectionSleepUntilInput) {
  for (int scene : {3, 1}) {
    SCOPED_TRACE(scene);
    Start(scene);
    loop.Run(10, true);
    EXPECT_TRUE(loop.Run(120).empty());
    EXPECT_FALSE(platform::SecondsUntilNextFrame(engine).has_value());
  }
}

// The board waits for three timers: the store's answer (it connects when the board opens),
// the banner, shown when the ads service has it ready, and the first look for a rewarded
// video. Each wakes the board at its time, and nothing else does: nothing polls in between.
TEST_F(IdleFrames, AnIdleBoardWakesOnlyForItsTimersEachOnTime) {
  Settings::Set("ads.ready_after", "4");
  Settings::Set("store.init_after", "2");
  OpenBoard();
  ASSERT_NE(Ads(), nullptr);
  ASSERT_FALSE(Purchaser::IsInitialized());
  ASSERT_FALSE(Ads()->bannerVisible());
  ASSERT_FALSE(VideoOffered());
  // When the services were started: the placements are ready 4 s after.
  const std::optional<double> bannerDue = Ads()->SecondsUntilReady("BANNER_AD");
  ASSERT_TRUE(bannerDue.has_value());
  const double adsStarted = engine.time() + *bannerDue - 4;
  double storeAt = -1, bannerAt = -1, videoAt = -1;
  const auto frames = loop.Run(120, false, [&] {
    if (storeAt < 0 && Purchaser::IsInitialized()) storeAt = engine.time();
    if (bannerAt < 0 && Ads()->bannerVisible()) bannerAt = engine.time();
    if (videoAt < 0 && VideoOffered()) videoAt = engine.time();
  });
  EXPECT_NEAR(storeAt - adsStarted, 2, kRefresh + 1e-9);
  EXPECT_NEAR(bannerAt - adsStarted, 4, 1e-9);
  EXPECT_NEAR(videoAt - adsStarted, AdsManager::kFirstOfferDelay, 1e-9);
  // Every frame belongs to one of the wakes: the timer's own frame and the few that paint
  // what it showed.
  for (const LoopFrame& f : frames) {
    bool nearATimer = false;
    for (double at : {storeAt, bannerAt, videoAt}) nearATimer |= std::abs(f.gameTime - at) < 0.5;
    EXPECT_TRUE(nearATimer) << "a frame at game time " << f.gameTime - adsStarted;
  }
  EXPECT_LE(frames.size(), 30u);
  EXPECT_FALSE(platform::SecondsUntilNextFrame(engine).has_value());
}

// With adverts switched off only the store's answer wakes the board; then it sleeps until
// input.
TEST_F(IdleFrames, ABoardWithoutAdvertsSleepsUntilInput) {
  Settings::Set("ads.enabled", "false");
  OpenBoard();
  loop.Run(2, false);  // the store answers within its second
  ASSERT_TRUE(Purchaser::IsInitialized());
  EXPECT_TRUE(loop.Run(120).empty());
  EXPECT_FALSE(platform::SecondsUntilNextFrame(engine).has_value());
  EXPECT_FALSE(Ads()->bannerVisible());
  EXPECT_FALSE(VideoOffered());
}

// A sleeping board still answers a tap in the next frame.
TEST_F(IdleFrames, ASleepingBoardAnswersATapInItsNextFrame) {
  Settings::Set("ads.enabled", "false");
  OpenBoard();
  loop.Run(2, false);
  ASSERT_FALSE(platform::SecondsUntilNextFrame(engine).has_value());
  engine.PushPointer({platform::PointerPhase::Down, {540, 1700}, 0});
  EXPECT_EQ(platform::SecondsUntilNextFrame(engine), 0.0);
  EXPECT_FALSE(loop.Run(1).empty());
}

}  // namespace
}  // namespace gametest
