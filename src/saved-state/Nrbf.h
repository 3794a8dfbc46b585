#pragma once
// The save file's binary encoding: an MS-NRBF stream whose root object is a StoredRecord.
// The writer emits one fixed layout; the reader accepts any layout the format permits for this
// record, and treats its input as untrusted: bounded by the bytes it is given, no recursion,
// nothing instantiated from type names, every reference checked for existence and type.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "saved-state/StoredRecord.h"

namespace nrbf {

// Files larger than this are not save files; the reader rejects them before looking further.
inline constexpr std::size_t kMaxInputBytes = 16u << 20;

// The encoding of `data` (into `out`, replacing its content, to reuse its memory).
void Encode(const StoredRecord& data, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> Encode(const StoredRecord& data);
// The same for a SaveRecord read as the StoredRecord it stores as, without copying its lists.
void Encode(const SaveRecord& record, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> Encode(const SaveRecord& record);

// Decodes a save file. On failure returns none and, when `error` is given, says why.
std::optional<StoredRecord> Decode(std::span<const std::uint8_t> bytes,
                                   std::string* error = nullptr);

namespace detail {
// The two readers Decode uses, apart for tests: the full one, and one for exactly the layout
// Encode writes, which gives none for anything else. Decode tries the second first, so wherever
// it gives a record the two must give the same.
std::optional<StoredRecord> DecodeAnyLayout(std::span<const std::uint8_t> bytes,
                                            std::string* error = nullptr);
std::optional<StoredRecord> DecodeOwnLayout(std::span<const std::uint8_t> bytes);
}  // namespace detail

}  // namespace nrbf
