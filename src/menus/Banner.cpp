#include "menus/Banner.h"

#include "ads/AdsManager.h"

namespace menus {
void HideBanner() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
}
}  // namespace menus
