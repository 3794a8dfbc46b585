#pragma once
// The progress code: the whole save record as a short text a player can carry to another phone
// or browser. "BRV1-" then base64url (no padding) of: a version byte, a flags byte, the CRC-32
// of the payload (4 bytes, little-endian), and the payload: the record's save-file bytes,
// compressed with zlib when the flags say so. The compression is primed with the save-file
// bytes of a fresh record (a zlib preset dictionary): most of a record is the type names every
// record repeats, so even a played record makes a code of a few hundred characters at most.
// Reading a code trusts nothing in it: every length is bounded before anything is allocated,
// and the record goes through the save file's strict reader.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "saved-state/Nrbf.h"
#include "saved-state/StoredRecord.h"

namespace progress_code {

inline constexpr std::string_view kPrefix = "BRV1-";
inline constexpr std::uint8_t kVersion = 1;
// Flag bits; any other bit set makes the code unreadable.
inline constexpr std::uint8_t kDeflated = 0x01;
inline constexpr std::size_t kHeaderBytes = 6;
// Longer texts are not codes (a played record makes a few hundred characters).
inline constexpr std::size_t kMaxCodeChars = 256u << 10;
// A payload never inflates past what the save file's reader accepts.
inline constexpr std::size_t kMaxRecordBytes = nrbf::kMaxInputBytes;

// Why a code was refused.
enum class Problem {
  None,
  WrongPrefix,       // does not start with kPrefix
  TooLong,           // more than kMaxCodeChars
  BadBase64,         // a character or a length base64url does not allow
  Truncated,         // shorter than its header, or without a payload
  WrongVersion,      // a version this game does not know
  UnknownFlags,      // a flag bit this game does not know
  ChecksumMismatch,  // the payload is not the one the code was made with
  BadCompression,    // the compressed payload is damaged
  TooLarge,          // the payload inflates past kMaxRecordBytes
  NotARecord,        // the bytes are not a save record
};
// A short English name of the problem, for the log and the tests.
const char* Describe(Problem problem);

struct Decoded {
  std::optional<StoredRecord> record;  // set exactly when `problem` is None
  Problem problem = Problem::None;
  std::string why;  // the problem with its details, for the log
};

// The code of a record, compressed (with zlib, or where the build has none with the game's own
// deflater).
std::string Encode(const StoredRecord& record);
// Reads a code; surrounding blanks and line breaks are ignored. Never throws for any input.
Decoded Decode(std::string_view text);

namespace detail {
// The code of a payload as it is, with any version and flags: for tests that make damaged codes.
std::string Assemble(std::uint8_t version, std::uint8_t flags,
                     std::span<const std::uint8_t> payload);
std::string Base64UrlEncode(std::span<const std::uint8_t> bytes);
// None for a text that is not canonical unpadded base64url.
std::optional<std::vector<std::uint8_t>> Base64UrlDecode(std::string_view text);
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

// The preset dictionary: the save-file bytes of a fresh record. Codes depend on it never
// changing, as the save file's own layout never does.
std::span<const std::uint8_t> Dictionary();
// A zlib stream of `bytes`, primed with Dictionary() when `primed`: zlib's at `level`, or the
// game's own where the build has no zlib.
std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> bytes, int level = 9,
                                  bool primed = true);

// Inflating a zlib stream into at most `limit` bytes; a stream that asks for a preset
// dictionary gets Dictionary().
struct Inflated {
  std::vector<std::uint8_t> bytes;
  Problem problem = Problem::None;  // None, BadCompression or TooLarge
};
// With zlib where the build has it, else with the game's own inflater.
Inflated Inflate(std::span<const std::uint8_t> stream, std::size_t limit);
// The game's own deflater and inflater (RFC 1950 and 1951), for builds without zlib; built
// everywhere so that they are tested against zlib.
std::vector<std::uint8_t> OwnDeflate(std::span<const std::uint8_t> bytes, bool primed = true);
Inflated OwnInflate(std::span<const std::uint8_t> stream, std::size_t limit);
}  // namespace detail

}  // namespace progress_code
