#include "ads/AdsManager.h"

void AdsManager::Awake() {
  if (instance && instance.get() != this) {
    platform::Destroy(this);
    return;
  }
  instance = this;
}

// The ads service arrives with its own subsystem; until then the requests are dropped, as the
// service drops a request for a placement that is not ready.
void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {}
void AdsManager::ShowVideoAd() {}
void AdsManager::ShowRewartAd() {}
