#include "platform/services/AdsService.h"

#include "platform/services/TestAdsService.h"

namespace platform {
namespace {
std::unique_ptr<AdsService>& Current() {
  static std::unique_ptr<AdsService> service;
  return service;
}
}  // namespace

const char* ToString(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "failed";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Finished:
      return "finished";
  }
  return "unknown";
}

AdsService& AdsService::Get() {
  auto& service = Current();
  if (!service) service = std::make_unique<TestAdsService>();
  return *service;
}

void AdsService::Install(std::unique_ptr<AdsService> service) {
  // The old service goes first, so that its overlays leave the screen before the new one
  // can put up its own.
  Current().reset();
  Current() = service ? std::move(service) : std::make_unique<TestAdsService>();
}

}  // namespace platform
