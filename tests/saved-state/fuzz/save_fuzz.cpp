// Fuzz target for the save file reader and the save tool's JSON reader: no input may crash,
// hang or blow up either, and whatever they accept must survive a round trip unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "saved-state/Nrbf.h"
#include "saved-state/SaveJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (auto d = nrbf::Decode(std::span(data, size))) {
    auto again = nrbf::Decode(nrbf::Encode(*d));
    if (!again || !(*again == *d)) std::abort();
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto d = savejson::Parse(text)) {
    auto again = savejson::Parse(savejson::Dump(*d));
    if (!again || !(*again == *d)) std::abort();
  }
  return 0;
}
