#pragma once
// The one component that talks to the ads service: the board's banner, the interstitials the
// board asks for, and the rewarded video that pays coins, offered through a control of the scene.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/services/AdsService.h"
#include "platform/ui/Graphics.h"

struct SaveRecord;

class AdsManager : public platform::Component {
 public:
  // The registered manager. It reads as empty once that manager has been destroyed, but it
  // remembers that one registered (see HideBanner).
  static inline platform::Weak<AdsManager> instance;

  platform::Text* coinsText = nullptr;  // the board's coin count, refreshed after a reward
  std::string gameId;                   // the ads service's identifier of this game (a setting)
  std::string interstitialPlacement = "video";
  std::string rewardedPlacement = "rewardedVideo";
  std::string bannerPlacement = "BANNER_AD";
  // The controls that offer the rewarded video; the first is shown while one can be watched.
  std::vector<platform::GameObject*> rewardedVideoButtons;

  static constexpr int kRewardCoins = 10;
  static constexpr double kFirstOfferDelay = 15;
  static constexpr double kNextOfferDelay = 10;
  // How often the banner's readiness is asked of a service that cannot tell when it will be.
  static constexpr double kBannerPollInterval = 0.5;

  // The setting that holds the ads service's game identifier.
  static constexpr const char* kGameIdSetting = "ads.game_id";

  AdsManager();

  // A second manager while the first still lives removes itself; the first keeps the
  // registration.
  void Awake() override;
  void Start() override;

  void ShowBanner();
  // Needs nothing of a manager, so callers in later scenes, where the manager has gone, can
  // still take the banner away: static, and safe at any time. Skipped while no manager has
  // registered since the program started (the service has not been set up by the game then).
  static void HideBanner();
  void ShowInterstitial();
  void ShowRewardedVideo();

 private:
  void HandleShowResult(platform::ShowResult result);
  void PayRewardAndShowCoins();
  // Starts the ads service unless it runs already.
  void StartService();
  platform::Routine ShowBannerWhenReady();
  platform::Routine OfferRewardedVideoLater();
  platform::Routine OfferRewardedVideoAgain();

  // Logs the outcome of a rewarded video; true when it earned the reward.
  static bool LogOutcome(platform::ShowResult result);
  // Adds the reward to the save file and returns the record as written.
  static SaveRecord PayReward();
  void ShowRewardedVideoButton(bool active);
};
