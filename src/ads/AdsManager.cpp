#include "ads/AdsManager.h"

#include <cmath>
#include <optional>

#include "platform/core/Log.h"
#include "platform/io/Settings.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveFile.h"
#include "saved-state/SaveRecord.h"

namespace {
platform::AdsService& Service() {
  return platform::AdsService::Get();
}
}  // namespace

AdsManager::AdsManager() : gameId(platform::Settings::Get(kGameIdSetting)) {}

void AdsManager::Awake() {
  if (instance && instance.get() != this) {
    platform::Destroy(this);
    return;
  }
  instance = this;
}

void AdsManager::Start() {
  StartService();
  StartCoroutine(OfferRewardedVideoLater());
}

void AdsManager::StartService() {
  // The test-mode flag stays on: the game ships with test adverts only.
  if (!Service().IsInitialized()) Service().Initialize(gameId, true);
}

void AdsManager::ShowBanner() {
  StartCoroutine(ShowBannerWhenReady());
}

void AdsManager::HideBanner() {
  if (!instance.everSet()) return;
  Service().HideBanner();
}

void AdsManager::ShowInterstitial() {
  // Not ready: the board's request is dropped, and nobody asks again.
  if (Service().IsReady(interstitialPlacement)) Service().Show(interstitialPlacement);
}

void AdsManager::ShowRewardedVideo() {
  if (!Service().IsReady(rewardedPlacement)) return;
  // The answer may come after this scene has gone (it was left while the video played).
  platform::Weak<AdsManager> self(this);
  Service().Show(rewardedPlacement, [self](platform::ShowResult result) {
    if (AdsManager* manager = self.get()) {
      manager->HandleShowResult(result);
      return;
    }
    // The player watched to the end: the coins are theirs even though the board that asked
    // has gone. The save file is all there is left to update.
    if (LogOutcome(result)) {
      PayReward();
      platform::Log::Info("rewarded video finished after its scene had gone: " +
                          std::to_string(kRewardCoins) + " coins saved");
    }
  });
}

bool AdsManager::LogOutcome(platform::ShowResult result) {
  switch (result) {
    case platform::ShowResult::Failed:
      platform::Log::Error("The ad failed to be shown.");
      return false;
    case platform::ShowResult::Skipped:
      platform::Log::Info("The ad was skipped before reaching the end.");
      return false;
    case platform::ShowResult::Finished:
      platform::Log::Info("The ad was successfully shown.");
      return true;
  }
  return false;
}

void AdsManager::HandleShowResult(platform::ShowResult result) {
  if (!LogOutcome(result)) return;
  PayRewardAndShowCoins();
  ShowRewardedVideoButton(false);
  StartCoroutine(OfferRewardedVideoAgain());
}

SaveRecord AdsManager::PayReward() {
  SaveRecord record;
  record.Load();
  record.AddCoins(kRewardCoins);
  SaveFile::Write(record);
  return record;
}

void AdsManager::PayRewardAndShowCoins() {
  // Saved before the display is touched: the coins are kept whatever happens to the board.
  SaveRecord record = PayReward();
  if (coinsText) coinsText->text = record.LoadCoinsText();
}

void AdsManager::ShowRewardedVideoButton(bool active) {
  if (rewardedVideoButtons.empty() || !rewardedVideoButtons[0]) {
    platform::Log::Error("AdsManager: no rewarded-video control (VIDEOButtons[0]) in this scene");
    return;
  }
  rewardedVideoButtons[0]->SetActive(active);
}

platform::Routine AdsManager::ShowBannerWhenReady() {
  // The board asks in its Start, which may come before this manager's: the service starts here
  // then, so that it can tell when the banner will be ready. The routine sleeps until then, and
  // a board waiting for it runs no frames; it polls only a service that cannot tell.
  StartService();
  while (!Service().IsReady(bannerPlacement)) {
    const std::optional<double> wait = Service().SecondsUntilReady(bannerPlacement);
    if (wait && std::isinf(*wait)) co_return;  // never in this run: there is nothing to show
    co_await platform::Wait(wait && *wait > 0 ? *wait : kBannerPollInterval);
  }
  Service().SetBannerPosition(platform::BannerPosition::BottomCenter);
  Service().ShowBanner(bannerPlacement);
}

platform::Routine AdsManager::OfferRewardedVideoLater() {
  // A placement the service will never have is not worth waking the screen for.
  const std::optional<double> until = Service().SecondsUntilReady(rewardedPlacement);
  if (until && std::isinf(*until)) co_return;
  co_await platform::Wait(kFirstOfferDelay);
  // One look only: a placement not ready now leaves the control as the scene made it.
  if (Service().IsReady(rewardedPlacement)) ShowRewardedVideoButton(true);
}

platform::Routine AdsManager::OfferRewardedVideoAgain() {
  co_await platform::Wait(kNextOfferDelay);
  ShowRewardedVideoButton(true);
}
