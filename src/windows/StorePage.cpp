/*
 * Builds the store's page addresses from settings. AppDetails and DeveloperPage each pass a fixed
 * path to Address, which joins it to the host from Host and the percent-encoded identifier. A host
 * setting that fails PlainHost is logged and replaced by the default.
 */
#include "windows/StorePage.h"

#include "platform/core/Log.h"
#include "platform/io/Settings.h"

namespace storepage {
namespace {
// ASCII only, whatever the locale says.
bool AsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool PlainHost(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  const size_t colon = host.find(':');
  // Without a colon, the npos length makes this the whole host.
  std::string_view name = host.substr(0, colon);
  if (name.empty() || name.front() == '.' || name.front() == '-') return false;
  for (char c : name)
    if (!(AsciiAlnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return false;
  if (colon != std::string_view::npos) {
    // Splitting at the first colon leaves a second one in the port, so "shop:80:1" fails the digit
    // test.
    std::string_view port = host.substr(colon + 1);
    // Five digits keep the number at 99999 or below, so it cannot overflow before the range test.
    if (port.empty() || port.size() > 5) return false;
    long number = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return false;
      number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 65535) return false;
  }
  return true;
}
}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    // Unsigned, so bytes from 0x80 up give a table index of 8 to 15 after the shift, not a
    // negative one.
    const auto c = static_cast<unsigned char>(ch);
    if (AsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high four bits come first: a space, 0x20, becomes %20, and the two UTF-8 bytes of é
      // become %C3%A9.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Host() {
  const std::string host = platform::Settings::Get(kHostKey);
  if (PlainHost(host)) return host;
  platform::Log::Error("setting " + std::string(kHostKey) + " is not a host name: '" + host +
                       "'; using " + kDefaultHost);
  return kDefaultHost;
}

std::string Address(std::string_view path, std::string_view id) {
  return "https://" + Host() + std::string(path) + "?id=" + PercentEncode(id);
}

std::string AppDetails(std::string_view appId) {
  return Address("/store/apps/details", appId);
}
std::string DeveloperPage(std::string_view devId) {
  return Address("/store/apps/dev", devId);
}

std::string AppId() {
  return platform::Settings::Get(kAppIdKey);
}
std::string DeveloperId() {
  return platform::Settings::Get(kDeveloperIdKey);
}

}  // namespace storepage
