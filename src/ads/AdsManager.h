#pragma once
// The one component that talks to the ads service. Until the service is wired in, the banner and
// interstitial requests of the board arrive here and do nothing.
#include <string>
#include <vector>

#include "platform/core/Object.h"

class MAINCreatorTiles;

class AdsManager : public platform::Component {
 public:
  // The registered manager; empty before the first manager and after its scene is gone.
  static inline platform::Weak<AdsManager> instance;

  MAINCreatorTiles* creatorTiles = nullptr;
  std::string android_id;
  std::string video_ad = "video";
  std::string rewarded_video_ad = "rewardedVideo";
  std::string banner_ad = "BANNER_AD";
  std::vector<platform::GameObject*> VIDEOButtons;

  // A second manager in a scene removes itself; the first one keeps the registration.
  void Awake() override;

  void ShowBanner();
  void HideBanner();
  void ShowVideoAd();
  void ShowRewartAd();
};
