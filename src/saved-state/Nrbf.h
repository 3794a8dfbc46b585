#pragma once
// The save file's binary encoding: an MS-NRBF stream whose root object is a SavesValuesData.
// The writer emits one fixed layout; the reader accepts any layout the format permits for this
// record, and treats its input as untrusted: bounded by the bytes it is given, no recursion,
// nothing instantiated from type names, every reference checked for existence and type.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "saved-state/SavesValuesData.h"

namespace nrbf {

// Files larger than this are not save files; the reader rejects them before looking further.
inline constexpr std::size_t kMaxInputBytes = 16u << 20;

// The encoding of `data` (into `out`, replacing its content, to reuse its memory).
void Encode(const SavesValuesData& data, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> Encode(const SavesValuesData& data);
// The same for a SaveValue read as the SavesValuesData it stores as, without copying its lists.
void Encode(const SaveValue& record, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> Encode(const SaveValue& record);

// Decodes a save file. On failure returns none and, when `error` is given, says why.
std::optional<SavesValuesData> Decode(std::span<const std::uint8_t> bytes,
                                      std::string* error = nullptr);

}  // namespace nrbf
