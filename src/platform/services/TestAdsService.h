#pragma once
// The ads service in test mode: it shows no real adverts but behaves like a service that has
// them. Placements become ready a few seconds after Initialize and again a while after each
// show; videos cover the screen with a marked test advert, its countdown and a close control;
// the banner is a marked strip. Settings (settings.ini) make placements never ready or
// failing, or switch adverts off, so that every branch of the game can be seen.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/AdsService.h"
#include "platform/services/ServiceHost.h"

namespace platform {

class Slider;
class Text;

class TestAdsService final : public AdsService, public FrameClient {
 public:
  // The placements it knows, with their kinds.
  static constexpr const char* kInterstitial = "video";
  static constexpr const char* kRewarded = "rewardedVideo";
  static constexpr const char* kBanner = "BANNER_AD";

  TestAdsService();
  ~TestAdsService() override;

  // Declares the ads.* settings with their defaults (done once at start-up as well).
  static void DeclareSettings();

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsReady(const std::string& placement) const override;
  std::optional<double> SecondsUntilReady(const std::string& placement) const override;
  void Show(const std::string& placement) override;
  void Show(const std::string& placement, ShowCallback callback) override;
  void SetBannerPosition(BannerPosition position) override;
  void ShowBanner(const std::string& placement) override;
  void HideBanner() override;

  bool wantsFrame() const override;
  std::optional<double> nextDeadline() const override;
  void Tick() override;
  // The back key on an advert closes it where its close control would (otherwise it is
  // ignored); it never reaches the scene beneath.
  bool ConsumeKey(Key key) override;

  // What is on screen, for tests and the script driver.
  bool advertShowing() const { return showing_.has_value(); }
  std::string showingPlacement() const;
  bool bannerVisible() const;

 private:
  enum class Kind { Interstitial, Rewarded, Banner };
  enum class Mode { Ready, Never, Fail };
  struct Placement {
    std::string name;
    Kind kind;
    Mode mode = Mode::Ready;
    double readyAt = 0;      // game time; infinity while not loading
    bool announced = false;  // its readiness has been logged
  };
  struct Showing {
    size_t placement = 0;
    double endsAt = 0;
    bool complete = false;  // the countdown has run out
    ShowCallback callback;
    Weak<GameObject> overlay;
    Weak<Text> countdown;
    Weak<Text> caption;
    Weak<Slider> progress;
    Weak<GameObject> close;
    double duration = 0;
  };
  struct Delivery {
    ShowCallback callback;
    ShowResult result;
  };

  Placement* Find(const std::string& name);
  const Placement* Find(const std::string& name) const;
  void Fail(const std::string& placement, const std::string& why, ShowCallback callback);
  void Queue(ShowCallback callback, ShowResult result);
  void OpenOverlay(size_t placement, ShowCallback callback);
  void Close();
  void UpdateOverlay();
  void PlaceBanner();
  void Forget();

  ServiceHost host_;
  std::vector<Placement> placements_;
  bool initialized_ = false;
  bool enabled_ = true;
  double reloadAfter_ = 8;
  double interstitialSeconds_ = 5;
  double rewardedSeconds_ = 8;
  std::optional<Showing> showing_;
  std::vector<Delivery> queued_;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
  Weak<GameObject> banner_;
};

}  // namespace platform
