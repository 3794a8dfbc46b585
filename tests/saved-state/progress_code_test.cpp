// The progress code: played records come back whole from their code, and every kind of damage
// is refused with its own reason.
#include "saved-state/ProgressCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saved-state/Nrbf.h"

namespace {
namespace pc = progress_code;

// A record as a player of `language` leaves it in the middle of a word set, with letters of
// that language among the decoys.
StoredRecord Played(int language) {
  // Indexed by language, so Played takes 0 to 6 only. Every pair but the first holds letters that
  // take more than one UTF-8 byte, so the round trip also covers the encoding of strings.
  static const char* const kDecoys[7][2] = {{"TH", "E"}, {"ÇA", "É"}, {"ЖУ", "Ё"}, {"Ñ", "LL"},
                                            {"ÃO", "Ç"}, {"ß", "ÄU"}, {"GL", "È"}};
  StoredRecord r;
  r.language = language;
  r.completedLevels[language] = 3 + language;
  // The next language gets a different count, wrapping at the end: for language 6 the 21 goes into
  // slot 0. A code that mixed up slots or carried only the current one would then compare unequal.
  r.completedLevels[(language + 1) % 7] = 21;
  r.wordSet[language] = 2;
  r.solvedWords[language] = {0, 2, 5};
  r.smallHintWords[language] = {1, 4};
  // Paired by position with the words above: word 1 has reach 0, word 4 has reach 2.
  r.smallHintReach[language] = {0, 2};
  r.revealedWords[language] = {3};
  r.decoys[language] = {kDecoys[language][0], kDecoys[language][1]};
  r.tileSize = 1;
  // A fresh record has the sound on and 180 coins, so a field lost on the way would come back
  // different from what is set here.
  r.soundOn = false;
  r.rated = true;
  r.coins = 1234 + language;
  return r;
}

// Gives the raw bytes behind the prefix: the header, with the flags in its second byte, then the
// payload. The prefix is cut off by its length without being compared. A code that cannot be
// decoded fails the test and yields an empty vector, which the callers index without checking, so
// pass only codes made by Encode.
std::vector<std::uint8_t> Unwrap(const std::string& code) {
  auto bytes = pc::detail::Base64UrlDecode(std::string_view(code).substr(pc::kPrefix.size()));
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<std::uint8_t>{});
}
// Turns raw bytes back into a code without recomputing the checksum, so a change made to them is
// still there for Decode to notice. Cases that must get past the checksum go through Assemble
// instead.
std::string Wrap(const std::vector<std::uint8_t>& bytes) {
  return std::string(pc::kPrefix) + pc::detail::Base64UrlEncode(bytes);
}

TEST(ProgressCode, PlayedRecordOfEveryLanguageComesBackWhole) {
  for (int language = 0; language < 7; ++language) {
    SCOPED_TRACE(language);
    const StoredRecord record = Played(language);
    const std::string code = pc::Encode(record);
    EXPECT_EQ(code.rfind("BRV1-", 0), 0u);
    // The search starts behind the prefix; npos means that nothing outside the base64url alphabet
    // follows, not even '=' padding.
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456"
                                     "789-_",
                                     pc::kPrefix.size()),
              std::string::npos);
    // Short enough to copy by hand: the shared type names come from the preset dictionary.
    EXPECT_LT(code.size(), 400u) << code;
    const pc::Decoded decoded = pc::Decode(code);
    ASSERT_TRUE(decoded.record.has_value()) << decoded.why;
    EXPECT_EQ(decoded.problem, pc::Problem::None);
    EXPECT_EQ(*decoded.record, record);
    // As pasted from a mail or a file: blanks and line breaks around it.
    const pc::Decoded pasted = pc::Decode("  \r\n" + code + "\r\n");
    ASSERT_TRUE(pasted.record.has_value()) << pasted.why;
    EXPECT_EQ(*pasted.record, record);
  }
}

TEST(ProgressCode, UncompressedCodeIsRead) {
  const StoredRecord record = Played(4);
  // Flags of 0 make Decode take the payload as the record's own bytes, with no inflating.
  const pc::Decoded decoded = pc::Decode(pc::detail::Assemble(1, 0, nrbf::Encode(record)));
  ASSERT_TRUE(decoded.record.has_value()) << decoded.why;
  EXPECT_EQ(*decoded.record, record);
  EXPECT_EQ(Unwrap(pc::Encode(record))[1], pc::kDeflated);  // the codes we make are compressed
}

// What the browser build (no zlib) writes, zlib reads, and the other way round.
TEST(ProgressCode, CodesOfABuildWithoutZlibAreReadByZlib) {
  for (int language = 0; language < 7; ++language) {
    SCOPED_TRACE(language);
    const StoredRecord record = Played(language);
    const std::string code =
        pc::detail::Assemble(1, pc::kDeflated, pc::detail::OwnDeflate(nrbf::Encode(record)));
    // Looser than the 400 allowed for Encode, because OwnDeflate uses fixed codes only and packs
    // less tightly.
    EXPECT_LT(code.size(), 480u) << code;
    const pc::Decoded decoded = pc::Decode(code);
    ASSERT_TRUE(decoded.record.has_value()) << decoded.why;
    EXPECT_EQ(*decoded.record, record);
  }
}

TEST(ProgressCode, DamagedCodesAreRefusedWithTheirReason) {
  const StoredRecord record = Played(2);
  const std::string good = pc::Encode(record);
  const std::vector<std::uint8_t> bytes = Unwrap(good);
  // With the payload split off, Assemble can put it under another version or flag, so that the
  // header field is the one thing wrong with the code.
  const std::vector<std::uint8_t> payload(bytes.begin() + pc::kHeaderBytes, bytes.end());

  // Flips one bit of the decoded bytes and leaves the stored checksum out of step with them. Bit
  // 5, for example, is the mask 0x20. Working on a copy keeps `bytes` whole for the other cases.
  auto flipped = [&](std::size_t at, int bit) {
    std::vector<std::uint8_t> b = bytes;
    b[at] ^= static_cast<std::uint8_t>(1u << bit);
    return Wrap(b);
  };
  // Works on the text, with the five characters of the prefix counted: position 10 is the sixth
  // character after it.
  auto replaced = [&](std::size_t at, char c) {
    std::string s = good;
    s[at] = c;
    return s;
  };
  // One byte over the limit, yet a run of zeros deflates to so little that the code is refused for
  // its inflated size and not for its length.
  const std::vector<std::uint8_t> zeros(pc::kMaxRecordBytes + 1, 0);
  const std::vector<std::uint8_t> hello = {'h', 'e', 'l', 'l', 'o'};

  struct Case {
    const char* what;
    std::string code;
    pc::Problem problem;
  };
  // Thirteen characters after the prefix are 9 bytes plus one character of 6 bits, too few for
  // another byte, hence BadBase64; eight characters are 6 whole bytes, hence Truncated. Clearing
  // the compression flag gives NotARecord and not ChecksumMismatch: the checksum does not cover
  // the flags, and the deflated payload is then taken for a record. 0x81 is the compression bit
  // plus a high bit that Decode does not know.
  const Case cases[] = {
      {"empty", "", pc::Problem::WrongPrefix},
      {"wrong prefix", "BRV2-" + good.substr(5), pc::Problem::WrongPrefix},
      {"lower-case prefix", "brv1-" + good.substr(5), pc::Problem::WrongPrefix},
      {"far too long", "BRV1-" + std::string(pc::kMaxCodeChars + 1, 'A'), pc::Problem::TooLong},
      {"wrong version", pc::detail::Assemble(2, pc::kDeflated, payload), pc::Problem::WrongVersion},
      {"version zero", pc::detail::Assemble(0, pc::kDeflated, payload), pc::Problem::WrongVersion},
      {"unknown flag", pc::detail::Assemble(1, 0x81, payload), pc::Problem::UnknownFlags},
      {"character outside base64url", replaced(good.size() / 2, '+'), pc::Problem::BadBase64},
      {"padding", good + (good.size() % 4 ? std::string(4 - good.size() % 4, '=') : "===="),
       pc::Problem::BadBase64},
      {"blank inside", replaced(10, ' '), pc::Problem::BadBase64},
      {"length no byte ends at", good.substr(0, 5 + 4 * 3 + 1), pc::Problem::BadBase64},
      {"truncated to the header", good.substr(0, 5 + 8), pc::Problem::Truncated},
      {"only the prefix", "BRV1-", pc::Problem::Truncated},
      {"truncated payload", Wrap({bytes.begin(), bytes.end() - 3}), pc::Problem::ChecksumMismatch},
      {"checksum off by one bit", flipped(3, 0), pc::Problem::ChecksumMismatch},
      {"payload off by one bit", flipped(bytes.size() - 3, 5), pc::Problem::ChecksumMismatch},
      {"compression flag cleared", flipped(1, 0), pc::Problem::NotARecord},
      {"inflates past the limit",
       pc::detail::Assemble(1, pc::kDeflated, pc::detail::Deflate(zeros, 9, false)),
       pc::Problem::TooLarge},
      {"compressed data damaged", pc::detail::Assemble(1, pc::kDeflated, hello),
       pc::Problem::BadCompression},
      {"not a record", pc::detail::Assemble(1, 0, hello), pc::Problem::NotARecord},
      {"compressed, not a record",
       pc::detail::Assemble(1, pc::kDeflated, pc::detail::Deflate(hello)), pc::Problem::NotARecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc::Decoded decoded;
    // Damage is reported through the result, never by an exception. The variable stands outside
    // the macro so that the checks below can read it.
    EXPECT_NO_THROW(decoded = pc::Decode(c.code));
    EXPECT_EQ(decoded.problem, c.problem) << decoded.why;
    EXPECT_FALSE(decoded.record.has_value());
    // Only the start is compared, since `why` may go on with details after the fixed text of the
    // problem.
    EXPECT_EQ(decoded.why.rfind(pc::Describe(c.problem), 0), 0u) << decoded.why;
  }
}

TEST(ProgressCode, Base64UrlIsCanonical) {
  const std::vector<std::uint8_t> bytes = {0xfb, 0xff, 0x00, 0x3e, 0x7f};
  const std::string text = pc::detail::Base64UrlEncode(bytes);
  // The first two groups of 6 bits are 62 and 63, the values whose characters differ between the
  // two alphabets. Five bytes are 40 bits in seven characters of 42, so the last character carries
  // two unused bits, which must be zero: '8' is 111100, '9' is 111101.
  EXPECT_EQ(text, "-_8APn8");
  EXPECT_EQ(pc::detail::Base64UrlDecode(text), bytes);
  EXPECT_FALSE(pc::detail::Base64UrlDecode("-_8APn9").has_value());  // unused bits set
  EXPECT_FALSE(pc::detail::Base64UrlDecode("+/8APn8").has_value());  // the other alphabet
  // The well-known check value of CRC-32 for the digits 1 to 9.
  EXPECT_EQ(
      pc::detail::Crc32(std::vector<std::uint8_t>{'1', '2', '3', '4', '5', '6', '7', '8', '9'}),
      0xCBF43926u);
}

TEST(ProgressCode, PresetDictionaryNeverChanges) {
  // Every code made so far depends on these bytes: the save-file bytes of a fresh record.
  const auto dictionary = pc::detail::Dictionary();
  EXPECT_EQ(dictionary.size(), 3041u);
  // The checksum catches a change that keeps the length. Deflated data refers back into the
  // dictionary, so with other bytes the existing codes could not be restored.
  EXPECT_EQ(pc::detail::Crc32(dictionary), 2951249780u);
}

// The game's own deflater and inflater (the browser build's, which has no zlib) against zlib.
TEST(ProgressCode, OwnInflaterReadsWhatZlibWrites) {
  std::vector<std::uint8_t> mixed;
  // Repeatable data with little to compress. The largest product is about 1.58 billion, which
  // still fits an int.
  for (int i = 0; i < 200000; ++i)
    mixed.push_back(static_cast<std::uint8_t>((i * 7919) ^ (i >> 3) ^ (i % 251 == 0 ? 0xff : 0)));
  // The order matters: the size bound below applies to the first three, which are the records.
  const std::vector<std::vector<std::uint8_t>> inputs = {nrbf::Encode(Played(0)),
                                                         nrbf::Encode(Played(6)),
                                                         nrbf::Encode(StoredRecord{}),
                                                         mixed,
                                                         std::vector<std::uint8_t>(100000, 'a'),
                                                         std::vector<std::uint8_t>{}};
  for (std::size_t n = 0; n < inputs.size(); ++n) {
    // Level 0 stores without compressing, where 200000 bytes need several blocks because one holds
    // at most 65535.
    for (int level : {0, 1, 6, 9}) {
      // The inflaters are not told whether the dictionary was used; they must find out from the
      // stream.
      for (bool primed : {true, false}) {
        SCOPED_TRACE(::testing::Message()
                     << "input " << n << " level " << level << " primed " << primed);
        const auto stream = pc::detail::Deflate(inputs[n], level, primed);
        ASSERT_FALSE(stream.empty());
        const auto own = pc::detail::OwnInflate(stream, pc::kMaxRecordBytes);
        EXPECT_EQ(own.problem, pc::Problem::None);
        EXPECT_EQ(own.bytes, inputs[n]);
        const auto zlib = pc::detail::Inflate(stream, pc::kMaxRecordBytes);
        EXPECT_EQ(zlib.problem, pc::Problem::None);
        EXPECT_EQ(zlib.bytes, inputs[n]);
        // OwnDeflate takes no level, so one run for each `primed` is enough, and zlib's best
        // stream is the one to measure it against.
        if (level == 9) {
          const auto ours = pc::detail::OwnDeflate(inputs[n], primed);
          const auto back = pc::detail::Inflate(ours, pc::kMaxRecordBytes);
          EXPECT_EQ(back.problem, pc::Problem::None);
          EXPECT_EQ(back.bytes, inputs[n]);
          EXPECT_EQ(pc::detail::OwnInflate(ours, pc::kMaxRecordBytes).bytes, inputs[n]);
          // Fixed codes only: on records somewhat larger than zlib's best, never far off.
          if (n < 3) {
            // Half as much again plus 16 bytes: a zlib stream of 300 bytes allows 466.
            EXPECT_LE(ours.size(), stream.size() * 3 / 2 + 16);
          }
        }
        // For an empty input, size() - 1 would wrap round to the largest size_t and set no limit
        // at all.
        if (!inputs[n].empty()) {
          // One byte short of room: both stop there.
          EXPECT_EQ(pc::detail::OwnInflate(stream, inputs[n].size() - 1).problem,
                    pc::Problem::TooLarge);
          EXPECT_EQ(pc::detail::Inflate(stream, inputs[n].size() - 1).problem,
                    pc::Problem::TooLarge);
        }
      }
    }
  }
}

TEST(ProgressCode, BothInflatersRefuseEveryDamagedStream) {
  const auto stream = pc::detail::Deflate(nrbf::Encode(Played(3)));
  // Covers each proper prefix, from no bytes at all to all but the last one.
  for (std::size_t cut = 0; cut < stream.size(); ++cut) {
    const std::span<const std::uint8_t> shorter(stream.data(), cut);
    // Only success is ruled out, because the reason depends on where the cut falls.
    EXPECT_NE(pc::detail::OwnInflate(shorter, pc::kMaxRecordBytes).problem, pc::Problem::None)
        << cut;
    EXPECT_NE(pc::detail::Inflate(shorter, pc::kMaxRecordBytes).problem, pc::Problem::None) << cut;
  }
  for (std::size_t at = 0; at < stream.size(); ++at) {
    std::vector<std::uint8_t> damaged = stream;
    // One bit in each byte in turn, on a new copy, so that the damage does not add up.
    damaged[at] ^= 0x10;
    EXPECT_NE(pc::detail::OwnInflate(damaged, pc::kMaxRecordBytes).problem, pc::Problem::None)
        << at;
    EXPECT_NE(pc::detail::Inflate(damaged, pc::kMaxRecordBytes).problem, pc::Problem::None) << at;
  }
  std::vector<std::uint8_t> longer = stream;
  // A complete stream followed by one more byte is refused too: the whole input has to belong to
  // the stream.
  longer.push_back(0);
  EXPECT_EQ(pc::detail::OwnInflate(longer, pc::kMaxRecordBytes).problem,
            pc::Problem::BadCompression);
  EXPECT_EQ(pc::detail::Inflate(longer, pc::kMaxRecordBytes).problem, pc::Problem::BadCompression);
}

}  // namespace
