/*
 * Passes the menus' request to hide the banner on to AdsManager.
 */
#include "menus/Banner.h"

#include "ads/AdsManager.h"

namespace menus {
void HideBanner() {
  AdsManager::HideBanner();
}
}  // namespace menus
