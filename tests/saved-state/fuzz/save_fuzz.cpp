// Fuzz target for the save file reader and the save tool's JSON reader: no input may crash,
// hang or blow up either, and whatever they accept must survive a round trip unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "saved-state/Nrbf.h"
#include "tools/SaveJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span bytes(data, size);
  // Decode reads our own layout directly: that reader must never answer differently from the
  // full one, and must take everything Encode writes.
  const auto any = nrbf::detail::DecodeAnyLayout(bytes);
  const auto own = nrbf::detail::DecodeOwnLayout(bytes);
  if (own && own != any) std::abort();
  if (auto d = nrbf::Decode(bytes)) {
    if (d != any) std::abort();
    const auto encoded = nrbf::Encode(*d);
    auto again = nrbf::Decode(encoded);
    if (!again || !(*again == *d)) std::abort();
    if (nrbf::detail::DecodeOwnLayout(encoded) != d) std::abort();
  } else if (any) {
    std::abort();
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto d = savejson::Parse(text)) {
    auto again = savejson::Parse(savejson::Dump(*d));
    if (!again || !(*again == *d)) std::abort();
  }
  return 0;
}
