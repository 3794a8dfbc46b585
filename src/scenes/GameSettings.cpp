/*
 * Feeds a fixed table of key, default and help text to platform::Settings::Declare row by row,
 * then lets the platform declare the settings of its own services.
 */
#include "scenes/GameSettings.h"

#include "ads/AdsManager.h"
#include "platform/io/Settings.h"
#include "platform/services/ServiceSettings.h"
#include "windows/StorePage.h"

namespace scenes {

void DeclareSettings() {
  struct Row {
    const char* key;
    const char* defaultValue;
    const char* help;
  };
  // The keys come from constants of the ads and store page code, so a key renamed there follows
  // here by itself.
  static constexpr Row kRows[] = {
      {AdsManager::kGameIdSetting, "brivolan-test",
       "Adverts: the game identifier the ads service knows this game by"},
      {storepage::kHostKey, storepage::kDefaultHost,
       "Web host of the app store whose pages the rate and more-games buttons open"},
      {storepage::kAppIdKey, "com.kelmor.brivolan", "The game's identifier in the app store"},
      {storepage::kDeveloperIdKey, "Kelmor", "The maker's developer identifier in the app store"},
  };
  for (const Row& row : kRows) platform::Settings::Declare(row.key, row.defaultValue, row.help);
  platform::DeclareServiceSettings();
}

}  // namespace scenes
