#pragma once
// Addresses of the app store's pages. The store host, the game's identifier in the store and the
// maker's developer identifier are settings (settings.ini in the data folder), declared with the
// game's other settings (scenes/GameSettings).
#include <string>
#include <string_view>

namespace storepage {

inline constexpr const char* kHostKey = "store.host";
inline constexpr const char* kAppIdKey = "store.app_id";
inline constexpr const char* kDeveloperIdKey = "store.developer_id";

// The store host used when the setting is not a plain host name.
inline constexpr const char* kDefaultHost = "play.google.com";

// Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - . _ ~ (UTF-8 bytes
// one by one), so an identifier can never add a parameter or leave the query.
std::string PercentEncode(std::string_view text);

// The store host from the settings when it is a plain host name (letters, digits, dots,
// hyphens, an optional :port from 1 to 65535); otherwise the default, with a log line.
std::string Host();

// "https://" + host + path + "?id=" + the encoded identifier.
std::string Address(std::string_view path, std::string_view id);
std::string AppDetails(std::string_view appId);     // path /store/apps/details
std::string DeveloperPage(std::string_view devId);  // path /store/apps/dev

std::string AppId();
std::string DeveloperId();

}  // namespace storepage
