/*
 * Turns a save record into a short text and back, with its own base64url codec, CRC-32 and
 * zlib-format compressor and decompressor. Encode serialises the record, compresses it against a
 * dictionary and passes it to Assemble, which adds version, flags, checksum and prefix. Decode
 * undoes those layers from the outside in and stops at the first that fails, returning its
 * Problem. Deflate and Inflate call zlib when BRIVOLAN_HAVE_ZLIB is set and the own versions
 * otherwise. Both sides take their preset bytes from Dictionary(), so writer and reader must agree
 * on them.
 */
#include "saved-state/ProgressCode.h"

#include <algorithm>
#include <array>

#if BRIVOLAN_HAVE_ZLIB
#include <zlib.h>
#endif

namespace progress_code {
namespace {

// The index of a character is its six-bit value. Base64UrlDecode spells out the same order as
// ranges, so the two must change together.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Entry i is the effect of shifting the byte i out of the register, low bit first. For i = 128
// seven plain shifts leave 1, and the eighth shifts that out and leaves 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// Leaves `record` unset, which keeps the rule that a record is present exactly when the problem is
// None.
Decoded Refuse(Problem problem, std::string details = {}) {
  Decoded d;
  d.problem = problem;
  d.why = Describe(problem);
  if (!details.empty()) d.why += ": " + details;
  return d;
}

bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// --- the game's own inflater -------------------------------------------------------------------

// Reads a deflate stream bit by bit; running past its end sets `failed` and reads zeros, so
// every caller checks `failed` before trusting what it read.
class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> in) : in_(in) {}
  // Takes n bits, lowest first, loading whole bytes just as they are needed, so fewer than 8 bits
  // stay buffered between calls. On the byte 0xAD, Bits(3) returns 5 and keeps 0x15 as the 5
  // remaining bits. Bits(0) returns 0 and reads nothing, which codes without extra bits rely on.
  std::uint32_t Bits(int n) {
    std::uint32_t value = buffer_;
    while (count_ < n) {
      if (pos_ == in_.size()) {
        // Nothing clears this flag again, so one check after a group of reads covers the whole
        // group.
        failed = true;
        return 0;
      }
      value |= static_cast<std::uint32_t>(in_[pos_++]) << count_;
      count_ += 8;
    }
    buffer_ = value >> n;
    count_ -= n;
    return value & ((1u << n) - 1);
  }
  // Drops the rest of the current byte. As less than a byte is ever buffered, `pos_` already
  // stands at the next whole byte.
  void AlignToByte() {
    buffer_ = 0;
    count_ = 0;
  }
  std::size_t pos() const { return pos_; }
  std::size_t left() const { return in_.size() - pos_; }
  const std::uint8_t* here() const { return in_.data() + pos_; }
  // Does not check the range: the caller compares with left() first.
  void Skip(std::size_t n) { pos_ += n; }
  bool failed = false;

 private:
  std::span<const std::uint8_t> in_;
  std::size_t pos_ = 0;
  std::uint32_t buffer_ = 0;
  int count_ = 0;
};

constexpr int kMaxBits = 15;

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct Huffman {
  // count[0] holds the number of symbols that have no code.
  std::array<std::uint16_t, kMaxBits + 1> count{};
  std::array<std::uint16_t, 288> symbol{};
};

// Builds the code from the code lengths. Returns 0 for a complete code, a positive number for
// an incomplete one and a negative one for an over-subscribed one.
int Build(Huffman& h, const std::uint8_t* lengths, int n) {
  h.count.fill(0);
  for (int s = 0; s < n; ++s) h.count[lengths[s]]++;
  if (h.count[0] == n) return 0;  // no codes: complete, but decoding with it fails
  // `left` is the number of codes still free at the current length; it doubles with each extra
  // bit. Lengths {1, 2, 2} give 2 - 1 = 1, then 2 - 2 = 0: complete.
  int left = 1;
  for (int len = 1; len <= kMaxBits; ++len) {
    left <<= 1;
    left -= h.count[len];
    if (left < 0) return left;
  }
  std::array<std::uint16_t, kMaxBits + 1> offsets{};
  // Each length's symbols start where those of the shorter lengths end, so `symbol` becomes sorted
  // by length and then by value, the order in which canonical codes are handed out.
  for (int len = 1; len < kMaxBits; ++len) offsets[len + 1] = offsets[len] + h.count[len];
  for (int s = 0; s < n; ++s)
    if (lengths[s] != 0) h.symbol[offsets[lengths[s]]++] = static_cast<std::uint16_t>(s);
  return left;
}

// Walks the lengths upward, with `first` the lowest code of the length and `index` the place of
// its symbol. With lengths {1, 2, 2} and bits 1, 1: at length 1 the code 1 is past the single code
// 0; at length 2 the code is 3 and `first` is 2, so symbol[1 + 1] = 2. Returns -1 when the input
// ends or no code matches.
int DecodeSymbol(BitReader& in, const Huffman& h) {
  int code = 0, first = 0, index = 0;
  for (int len = 1; len <= kMaxBits; ++len) {
    code |= static_cast<int>(in.Bits(1));
    if (in.failed) return -1;
    const int count = h.count[len];
    if (code - count < first) return h.symbol[index + (code - first)];
    index += count;
    first += count;
    first <<= 1;
    code <<= 1;
  }
  return -1;
}

// Indexed by the length symbol minus 257, with the extra bits added to the base: symbol 265 is
// index 8, base 11 and one extra bit, so length 11 or 12. FixedMatch searches the same tables from
// the top, so they must stay ascending.
constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                           15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                           67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistBase[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Inflates the blocks of one deflate stream into `out`, never past `limit`.
class Inflater {
 public:
  Inflater(BitReader& in, std::vector<std::uint8_t>& out, std::size_t limit)
      : in_(in), out_(out), limit_(limit) {}

  Problem Run() {
    for (;;) {
      const std::uint32_t last = in_.Bits(1);
      const std::uint32_t type = in_.Bits(2);
      if (in_.failed) return Problem::BadCompression;
      // The reserved block type 3 matches no branch below and is refused with this value.
      Problem p = Problem::BadCompression;
      if (type == 0)
        p = Stored();
      else if (type == 1)
        p = Fixed();
      else if (type == 2)
        p = Dynamic();
      if (p != Problem::None) return p;
      if (last) return Problem::None;
    }
  }

 private:
  Problem Stored() {
    in_.AlignToByte();
    if (in_.left() < 4) return Problem::BadCompression;
    const std::uint8_t* h = in_.here();
    // A stored block opens with its length and the complement of that length, both little-endian;
    // the two must agree before the length is used.
    const unsigned len = h[0] | (h[1] << 8);
    const unsigned nlen = h[2] | (h[3] << 8);
    in_.Skip(4);
    if (len != (~nlen & 0xffffu) || in_.left() < len) return Problem::BadCompression;
    // `out_` never grows past `limit_`, so the subtraction cannot wrap around; comparing a sum
    // instead could overflow.
    if (len > limit_ - out_.size()) return Problem::TooLarge;
    out_.insert(out_.end(), in_.here(), in_.here() + len);
    in_.Skip(len);
    return Problem::None;
  }

  // Builds the code lengths that the format fixes in advance. The 30 distance codes leave 2 of the
  // 32 five-bit codes free, so Build reports an incomplete code; the result is ignored because
  // DecodeSymbol returns -1 for a free code.
  Problem Fixed() {
    std::uint8_t lengths[288 + 30];
    int s = 0;
    for (; s < 144; ++s) lengths[s] = 8;
    for (; s < 256; ++s) lengths[s] = 9;
    for (; s < 280; ++s) lengths[s] = 7;
    for (; s < 288; ++s) lengths[s] = 8;
    for (; s < 288 + 30; ++s) lengths[s] = 5;
    Build(lengths_, lengths, 288);
    Build(distances_, lengths + 288, 30);
    return Codes();
  }

  Problem Dynamic() {
    const int nlen = static_cast<int>(in_.Bits(5)) + 257;
    const int ndist = static_cast<int>(in_.Bits(5)) + 1;
    const int ncode = static_cast<int>(in_.Bits(4)) + 4;
    if (in_.failed || nlen > 286 || ndist > 30) return Problem::BadCompression;
    // The lengths of the code-length code arrive in this order. Those beyond `ncode` are not sent
    // and stay zero from the initialiser.
    static constexpr std::uint8_t kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::uint8_t lengths[286 + 30] = {};
    for (int i = 0; i < ncode; ++i) lengths[kOrder[i]] = static_cast<std::uint8_t>(in_.Bits(3));
    if (in_.failed) return Problem::BadCompression;
    Huffman codeLengths;
    if (Build(codeLengths, lengths, 19) != 0) return Problem::BadCompression;

    for (int i = 0; i < 19; ++i) lengths[i] = 0;
    // Literal and distance lengths form one sequence, so a repeat may run from the first table
    // into the second. Symbols 0 to 15 are lengths themselves, 16 repeats the previous length 3 to
    // 6 times, 17 writes 3 to 10 zeros and 18 writes 11 to 138.
    for (int at = 0; at < nlen + ndist;) {
      const int symbol = DecodeSymbol(in_, codeLengths);
      if (symbol < 0) return Problem::BadCompression;
      if (symbol < 16) {
        lengths[at++] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      std::uint8_t value = 0;
      int repeat = 0;
      if (symbol == 16) {
        if (at == 0) return Problem::BadCompression;
        value = lengths[at - 1];
        repeat = 3 + static_cast<int>(in_.Bits(2));
      } else if (symbol == 17) {
        repeat = 3 + static_cast<int>(in_.Bits(3));
      } else {
        repeat = 11 + static_cast<int>(in_.Bits(7));
      }
      // Checked before the copy, as a repeat near the end could otherwise write beyond `lengths`.
      if (in_.failed || at + repeat > nlen + ndist) return Problem::BadCompression;
      while (repeat--) lengths[at++] = value;
    }
    if (lengths[256] == 0) return Problem::BadCompression;  // no end of block
    // An incomplete code is allowed only as a single code of one bit.
    int err = Build(lengths_, lengths, nlen);
    // When the counts for lengths 0 and 1 add up to all the symbols, no code is longer than one
    // bit.
    if (err < 0 || (err > 0 && nlen != lengths_.count[0] + lengths_.count[1]))
      return Problem::BadCompression;
    err = Build(distances_, lengths + nlen, ndist);
    if (err < 0 || (err > 0 && ndist != distances_.count[0] + distances_.count[1]))
      return Problem::BadCompression;
    return Codes();
  }

  // Decodes with the two tables that Fixed or Dynamic has just built, until symbol 256 ends the
  // block. Symbols below 256 are plain bytes; the higher ones start a length and distance pair.
  Problem Codes() {
    for (;;) {
      int symbol = DecodeSymbol(in_, lengths_);
      if (symbol < 0) return Problem::BadCompression;
      if (symbol < 256) {
        if (out_.size() >= limit_) return Problem::TooLarge;
        out_.push_back(static_cast<std::uint8_t>(symbol));
        continue;
      }
      if (symbol == 256) return Problem::None;
      symbol -= 257;
      if (symbol >= 29) return Problem::BadCompression;
      const std::size_t len = kLengthBase[symbol] + in_.Bits(kLengthExtra[symbol]);
      symbol = DecodeSymbol(in_, distances_);
      if (symbol < 0 || symbol >= 30) return Problem::BadCompression;
      const std::size_t dist = kDistBase[symbol] + in_.Bits(kDistExtra[symbol]);
      // The distance may reach back over everything in `out_`, including earlier blocks and a
      // dictionary placed there before the run, but not before its start.
      if (in_.failed || dist > out_.size()) return Problem::BadCompression;
      if (len > limit_ - out_.size()) return Problem::TooLarge;
      // Copies byte by byte because source and target may overlap: distance 1 and length 5 repeat
      // the last byte five times. The byte is held in a local since push_back may move the buffer.
      for (std::size_t i = 0; i < len; ++i) {
        const std::uint8_t byte = out_[out_.size() - dist];
        out_.push_back(byte);
      }
    }
  }

  BitReader& in_;
  std::vector<std::uint8_t>& out_;
  std::size_t limit_;
  Huffman lengths_, distances_;
};

// Reducing at every step keeps both sums below 65521, so nothing overflows and each fits its
// 16-bit half. Empty input gives 1.
std::uint32_t Adler32(std::span<const std::uint8_t> bytes) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t c : bytes) {
    a = (a + c) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

// --- the game's own deflater: LZ77 matches over the dictionary and the data, in one block of
// the fixed Huffman codes. A record is a few kilobytes, so a simple search does. ---------------

class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  // `value` must have no bits set at or above `count`, or they would spill into whatever is
  // written next. Under 8 bits wait between calls, so the 13 extra bits of the longest distance
  // still fit the buffer.
  void Bits(std::uint32_t value, int count) {
    buffer_ |= value << count_;
    count_ += count;
    while (count_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(buffer_));
      buffer_ >>= 8;
      count_ -= 8;
    }
  }
  // Huffman codes go out from their most significant bit.
  void Code(std::uint32_t code, int length) {
    // Bits() sends the lowest bit first, so the code is mirrored beforehand: 110 with length 3
    // goes in as 011.
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    Bits(reversed, length);
  }
  // Pads the last byte with zero bits. It has to run before the checksum is appended, which goes
  // straight to the output and starts on a whole byte.
  void Flush() {
    if (count_ > 0) out_.push_back(static_cast<std::uint8_t>(buffer_));
    buffer_ = 0;
    count_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint32_t buffer_ = 0;
  int count_ = 0;
};

// The start values are the canonical codes that follow from the lengths in Inflater::Fixed. Symbol
// 65 becomes 0x30 + 65 = 0x71 in 8 bits, and symbol 256 is seven zero bits.
void FixedLiteral(BitWriter& w, int symbol) {
  if (symbol < 144)
    w.Code(0x30 + symbol, 8);
  else if (symbol < 256)
    w.Code(0x190 + (symbol - 144), 9);
  else if (symbol < 280)
    w.Code(symbol - 256, 7);
  else
    w.Code(0xC0 + (symbol - 280), 8);
}

// Expects a length of 3 to 258 and a distance of 1 to 32768. Length 20 finds base 19 at index 12,
// so symbol 269 goes out, followed by 1 in two extra bits.
void FixedMatch(BitWriter& w, int length, int distance) {
  int l = 28;  // 258 has a code of its own
  if (length < 258)
    for (l = 27; kLengthBase[l] > length; --l) {
    }
  FixedLiteral(w, 257 + l);
  w.Bits(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  // The last base not above the distance wins: 100 finds 97 at index 13 and writes 3 in five extra
  // bits.
  int d = 29;
  while (kDistBase[d] > distance) --d;
  w.Code(static_cast<std::uint32_t>(d), 5);
  w.Bits(static_cast<std::uint32_t>(distance - kDistBase[d]), kDistExtra[d]);
}

std::vector<std::uint8_t> OwnDeflateStream(std::span<const std::uint8_t> bytes,
                                           std::span<const std::uint8_t> dictionary) {
  // Dictionary and data lie in one array, so a match can reach from the data back into the
  // dictionary by plain subtraction of positions.
  std::vector<std::uint8_t> window(dictionary.begin(), dictionary.end());
  window.insert(window.end(), bytes.begin(), bytes.end());
  const std::size_t size = window.size();
  constexpr int kHashBits = 15;
  constexpr std::size_t kWindow = 32768;
  constexpr int kMaxTries = 512;
  // Hash chains: `head` holds the newest position for each hash of three bytes, `previous` links a
  // position to the next older one, and -1 ends a chain.
  std::vector<std::int32_t> head(std::size_t{1} << kHashBits, -1);
  std::vector<std::int32_t> previous(size, -1);
  auto hash = [&](std::size_t i) {
    return ((window[i] << 10) ^ (window[i + 1] << 5) ^ window[i + 2]) & ((1u << kHashBits) - 1);
  };
  auto insert = [&](std::size_t i) {
    // The hash reads three bytes, so the last two positions cannot be entered.
    if (i + 2 >= size) return;
    const unsigned h = hash(i);
    previous[i] = head[h];
    head[h] = static_cast<std::int32_t>(i);
  };

  std::vector<std::uint8_t> out;
  out.push_back(0x78);                                    // deflate, 32 KiB window
  std::uint8_t flags = dictionary.empty() ? 0xC0 : 0xE0;  // best compression, a dictionary
  // Makes the two header bytes, read as a big-endian number, divisible by 31. With a dictionary
  // 0x78E0 leaves 6, so 25 is added and the byte becomes 0xF9; without one it becomes 0xDA.
  flags += static_cast<std::uint8_t>((31 - (0x7800 + flags) % 31) % 31);
  out.push_back(flags);
  if (!dictionary.empty()) {
    // The dictionary's Adler-32 names it in the header; OwnInflate compares it with that of its
    // own dictionary.
    const std::uint32_t id = Adler32(dictionary);
    for (int k = 3; k >= 0; --k) out.push_back(static_cast<std::uint8_t>(id >> (8 * k)));
  }
  BitWriter w(out);
  w.Bits(1, 1);  // the last block
  w.Bits(1, 2);  // fixed codes
  // The dictionary is only entered in the chains, not written, so even the first bytes of the data
  // can match it.
  for (std::size_t i = 0; i < dictionary.size(); ++i) insert(i);
  for (std::size_t i = dictionary.size(); i < size;) {
    std::size_t bestLength = 0, bestDistance = 0;
    if (i + 2 < size) {
      const std::size_t most = std::min<std::size_t>(258, size - i);
      int tries = 0;
      // Chains run from new to old, so the first candidate beyond the window ends the search.
      // Different bytes can share a hash, which is why they are compared below. `kMaxTries` bounds
      // the work on repetitive data.
      for (std::int32_t c = head[hash(i)];
           c >= 0 && i - static_cast<std::size_t>(c) <= kWindow && tries < kMaxTries;
           c = previous[static_cast<std::size_t>(c)], ++tries) {
        std::size_t length = 0;
        while (length < most && window[static_cast<std::size_t>(c) + length] == window[i + length])
          ++length;
        // Strictly longer, so the nearest of equal matches is kept, and a small distance needs
        // fewer extra bits.
        if (length > bestLength) {
          bestLength = length;
          bestDistance = i - static_cast<std::size_t>(c);
          if (length == most) break;
        }
      }
    }
    if (bestLength >= 3) {
      FixedMatch(w, static_cast<int>(bestLength), static_cast<int>(bestDistance));
      // Positions inside the match are entered too, so later data can match from the middle of it.
      for (std::size_t k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
    } else {
      FixedLiteral(w, window[i]);
      insert(i);
      ++i;
    }
  }
  FixedLiteral(w, 256);
  w.Flush();
  // Covers the data alone, without the dictionary, and is stored big-endian, unlike the CRC in the
  // code's header.
  const std::uint32_t check = Adler32(bytes);
  for (int k = 3; k >= 0; --k) out.push_back(static_cast<std::uint8_t>(check >> (8 * k)));
  return out;
}

std::uint32_t ReadBigEndian(const std::uint8_t* p) {
  // Widened before the shift, as a byte of 0x80 or more shifted by 24 would not fit a signed int.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

}  // namespace

const char* Describe(Problem problem) {
  switch (problem) {
    case Problem::None:
      return "none";
    case Problem::WrongPrefix:
      return "not a progress code (wrong prefix)";
    case Problem::TooLong:
      return "too long for a progress code";
    case Problem::BadBase64:
      return "not base64url";
    case Problem::Truncated:
      return "truncated";
    case Problem::WrongVersion:
      return "unknown version";
    case Problem::UnknownFlags:
      return "unknown flags";
    case Problem::ChecksumMismatch:
      return "checksum mismatch";
    case Problem::BadCompression:
      return "damaged compressed data";
    case Problem::TooLarge:
      return "inflates past the save file limit";
    case Problem::NotARecord:
      return "not a save record";
  }
  return "unknown problem";
}

std::string Encode(const StoredRecord& record) {
  return detail::Assemble(kVersion, kDeflated, detail::Deflate(nrbf::Encode(record)));
}

Decoded Decode(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  // Blanks are already gone here, so they do not count. The check comes before decoding, which
  // keeps the buffer's size bounded.
  if (text.size() > kMaxCodeChars + kPrefix.size())
    return Refuse(Problem::TooLong, std::to_string(text.size()) + " characters");
  if (text.substr(0, kPrefix.size()) != kPrefix) return Refuse(Problem::WrongPrefix);
  text.remove_prefix(kPrefix.size());

  auto bytes = detail::Base64UrlDecode(text);
  if (!bytes) return Refuse(Problem::BadBase64);
  // A header alone is refused as well, so the payload below has at least one byte.
  if (bytes->size() <= kHeaderBytes)
    return Refuse(Problem::Truncated, std::to_string(bytes->size()) + " bytes");
  const std::uint8_t version = (*bytes)[0];
  const std::uint8_t flags = (*bytes)[1];
  if (version != kVersion) return Refuse(Problem::WrongVersion, std::to_string(version));
  if (flags & ~kDeflated) return Refuse(Problem::UnknownFlags, std::to_string(flags));
  std::uint32_t crc = 0;
  // Little-endian, as Assemble writes it. The checksum covers the payload only; version and flags
  // are checked by value above.
  for (int i = 0; i < 4; ++i) crc |= static_cast<std::uint32_t>((*bytes)[2 + i]) << (8 * i);
  const std::span<const std::uint8_t> payload(bytes->data() + kHeaderBytes,
                                              bytes->size() - kHeaderBytes);
  if (detail::Crc32(payload) != crc) return Refuse(Problem::ChecksumMismatch);

  // `recordBytes` is only a view, so the buffer behind it is declared outside the branch to live
  // until the record is decoded.
  std::vector<std::uint8_t> inflated;
  std::span<const std::uint8_t> recordBytes = payload;
  if (flags & kDeflated) {
    detail::Inflated out = detail::Inflate(payload, kMaxRecordBytes);
    if (out.problem != Problem::None) return Refuse(out.problem);
    inflated = std::move(out.bytes);
    recordBytes = inflated;
  }
  std::string error;
  auto record = nrbf::Decode(recordBytes, &error);
  if (!record) return Refuse(Problem::NotARecord, error);
  Decoded d;
  d.record = std::move(record);
  return d;
}

namespace detail {

// Sets the layout that Decode reads: version at 0, flags at 1, the CRC at 2 to 5 and the payload
// from 6. The values are not checked here.
std::string Assemble(std::uint8_t version, std::uint8_t flags,
                     std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kHeaderBytes + payload.size());
  bytes.push_back(version);
  bytes.push_back(flags);
  const std::uint32_t crc = Crc32(payload);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return std::string(kPrefix) + Base64UrlEncode(bytes);
}

std::string Base64UrlEncode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    for (int k = 3; k >= 0; --k) out.push_back(kAlphabet[(v >> (6 * k)) & 63]);
  }
  // One leftover byte gives two characters and two give three, without padding. The single byte
  // 0xFF becomes 63 and 48, written "_w".
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    const std::uint32_t v = bytes[i] << 16;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
  } else if (rest == 2) {
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> Base64UrlDecode(std::string_view text) {
  if (text.size() % 4 == 1) return std::nullopt;  // no whole byte ends there
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
  };
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3 + 2);
  // Holds the bits not yet output, fewer than 8 after each character. For "_w" it reaches 4080
  // with 12 bits, gives out 255 and keeps four zero bits; "_x" would keep a 1 and be refused.
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    const int v = value(c);
    if (v < 0) return std::nullopt;
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(acc >> bits));
      acc &= (1u << bits) - 1;
    }
  }
  if (acc != 0) return std::nullopt;  // the unused low bits of a canonical code are zero
  return out;
}

// The register starts as all ones and is inverted at the end. Empty input gives 0, and the text
// "123456789" gives 0xCBF43926.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::span<const std::uint8_t> Dictionary() {
  // Built on the first call and kept until the program ends, so the returned span stays valid.
  static const std::vector<std::uint8_t> bytes = nrbf::Encode(StoredRecord{});
  return bytes;
}

// Returns an empty vector when zlib reports a failure. A finished stream is never empty, since it
// has at least a header and a checksum.
std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> bytes, int level, bool primed) {
#if BRIVOLAN_HAVE_ZLIB
  z_stream z{};
  if (deflateInit(&z, level) != Z_OK) return {};
  std::vector<std::uint8_t> out;
  const std::span<const std::uint8_t> dictionary = Dictionary();
  if (!primed ||
      deflateSetDictionary(&z, dictionary.data(), static_cast<uInt>(dictionary.size())) == Z_OK) {
    // The buffer is sized for the worst case, so a single deflate call can finish the stream; any
    // result but Z_STREAM_END counts as failure.
    out.resize(deflateBound(&z, static_cast<uLong>(bytes.size())) + 16);
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) == Z_STREAM_END) {
      out.resize(z.total_out);
    } else {
      out.clear();
    }
  }
  deflateEnd(&z);
  return out;
#else
  (void)level;
  return OwnDeflate(bytes, primed);
#endif
}

std::vector<std::uint8_t> OwnDeflate(std::span<const std::uint8_t> bytes, bool primed) {
  return OwnDeflateStream(bytes, primed ? Dictionary() : std::span<const std::uint8_t>{});
}

Inflated Inflate(std::span<const std::uint8_t> stream, std::size_t limit) {
#if BRIVOLAN_HAVE_ZLIB
  Inflated result;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    result.problem = Problem::BadCompression;
    return result;
  }
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  // The output grows as it fills, up to one byte past the limit: that byte tells a stream
  // that would go on from one that ends exactly there.
  std::vector<std::uint8_t>& out = result.bytes;
  out.resize(std::min<std::size_t>(limit + 1, 4096));
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int status = Z_OK;
  for (;;) {
    status = inflate(&z, Z_NO_FLUSH);
    if (status == Z_NEED_DICT) {
      const std::span<const std::uint8_t> dictionary = Dictionary();
      // zlib compares the dictionary's Adler-32 with the one the stream names and refuses a
      // mismatch. After success the loop calls inflate again with the same input and output
      // positions.
      status = inflateSetDictionary(&z, dictionary.data(), static_cast<uInt>(dictionary.size()));
      if (status == Z_OK) continue;
      status = Z_DATA_ERROR;  // a dictionary other than ours
      break;
    }
    if (status == Z_STREAM_END || (status != Z_OK && status != Z_BUF_ERROR)) break;
    // Room left but no end: the input ran out.
    if (z.avail_out != 0 || out.size() > limit) break;
    const std::size_t used = out.size();
    out.resize(std::min(limit + 1, used * 2));
    // Resizing may move the buffer, so the output pointer is set anew behind the bytes already
    // produced.
    z.next_out = out.data() + used;
    z.avail_out = static_cast<uInt>(out.size() - used);
  }
  const std::size_t produced = z.total_out;
  const bool trailing = z.avail_in != 0;
  inflateEnd(&z);
  // Size is judged first, as a stream stopped at the limit has not reached its end either and
  // would otherwise count as damaged. Bytes after the end of the stream are refused too.
  if (produced > limit) {
    result.problem = Problem::TooLarge;
  } else if (status != Z_STREAM_END || trailing) {
    result.problem = Problem::BadCompression;
  }
  if (result.problem != Problem::None) {
    result.bytes.clear();
  } else {
    out.resize(produced);
  }
  return result;
#else
  return OwnInflate(stream, limit);
#endif
}

Inflated OwnInflate(std::span<const std::uint8_t> stream, std::size_t limit) {
  Inflated result;
  auto fail = [&](Problem p) {
    result.bytes.clear();
    result.problem = p;
    // The lambda captures `result` by reference, so without the explicit move it would be copied.
    return std::move(result);
  };
  // The zlib wrapper: deflate, a window of at most 32 KiB, the header's own check, and our
  // dictionary if it asks for one: its bytes go before the output, where the blocks may copy
  // from them, and are taken off again at the end.
  if (stream.size() < 6) return fail(Problem::BadCompression);
  const unsigned cmf = stream[0], flg = stream[1];
  if ((cmf & 0x0f) != 8 || (cmf >> 4) > 7 || ((cmf << 8) | flg) % 31 != 0)
    return fail(Problem::BadCompression);
  std::size_t at = 2;
  std::size_t primed = 0;
  if (flg & 0x20) {
    const std::span<const std::uint8_t> dictionary = Dictionary();
    if (stream.size() < 10 || ReadBigEndian(stream.data() + 2) != Adler32(dictionary))
      return fail(Problem::BadCompression);
    at = 6;
    primed = dictionary.size();
    result.bytes.assign(dictionary.begin(), dictionary.end());
  }
  // Leaves out the header and the four checksum bytes. The size checks above, 6 bytes or 10 with a
  // dictionary, keep this length from wrapping around.
  BitReader in(stream.subspan(at, stream.size() - at - 4));
  // The dictionary already fills the front of the output, so its size is added to the limit.
  const Problem p = Inflater(in, result.bytes, primed + limit).Run();
  if (p != Problem::None) return fail(p);
  // Every byte up to the checksum belongs to the blocks.
  if (in.left() != 0) return fail(Problem::BadCompression);
  // Must come before the checksum, which covers the inflated data without the dictionary.
  result.bytes.erase(result.bytes.begin(),
                     result.bytes.begin() + static_cast<std::ptrdiff_t>(primed));
  if (Adler32(result.bytes) != ReadBigEndian(stream.data() + stream.size() - 4))
    return fail(Problem::BadCompression);
  return result;
}

}  // namespace detail

}  // namespace progress_code
