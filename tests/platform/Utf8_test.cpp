/*
 * Checks the UTF-8 helpers on text in the game's languages and on damaged bytes: splitting and
 * counting, decoding and encoding, changing case and trimming. The rule running through the tests
 * is that damaged input is never dropped or refused by the string functions; its bytes pass
 * through, and only IsValid and Decode make the damage visible.
 */
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, SplitsAndCountsCodePoints) {
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"", {}},
      {"CAT", {"C", "A", "T"}},
      {"ÉTÉ", {"É", "T", "É"}},
      {"КОТ", {"К", "О", "Т"}},
      {"ŒUF", {"Œ", "U", "F"}},
      {"a€𝄞", {"a", "€", "𝄞"}},                                // 1, 3 and 4 bytes
      {"A\xC3", {"A", "\xC3"}},                                // cut sequence at the end
      {"\xC3(", {"\xC3", "("}},                                // lead byte without continuation
      {"\x80\xBF", {"\x80", "\xBF"}},                          // stray continuations
      {"\xC0\xAF", {"\xC0", "\xAF"}},                          // overlong form
      {"\xED\xA0\x80", {"\xED", "\xA0", "\x80"}},              // surrogate
      {"\xF4\x90\x80\x80", {"\xF4", "\x90", "\x80", "\x80"}},  // past U+10FFFF
  };
  for (const auto& c : cases) {
    // An invalid byte becomes a piece of its own, so the joined pieces give back the input
    // exactly. The surrogate's three bytes therefore count as 3, while the valid three-byte "€"
    // counts as 1.
    EXPECT_EQ(utf8::SplitCodePoints(c.text), c.pieces) << c.text;
    EXPECT_EQ(utf8::CountCodePoints(c.text), static_cast<int>(c.pieces.size())) << c.text;
  }
  EXPECT_TRUE(utf8::IsValid("ÉTÉ кот 𝄞"));
  EXPECT_FALSE(utf8::IsValid("A\xC3"));
  EXPECT_FALSE(utf8::IsValid("\xED\xA0\x80"));
  // Decode cannot keep a raw byte in a code point string, so 0xFF turns into the replacement
  // character.
  EXPECT_EQ(utf8::Decode("É\xFF"), (std::u32string{U'É', utf8::kReplacement}));
  EXPECT_EQ(utf8::Encode(U"Ÿ𝄞"), "Ÿ𝄞");
}

TEST(Utf8, UpperCasesTheLettersOfEveryLanguage) {
  struct Case {
    const char* lower;
    const char* upper;
  };
  const Case cases[] = {
      {"cat", "CAT"},
      {"été", "ÉTÉ"},
      {"àâæçéèêëîïôœùûüÿ", "ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ"},  // French
      {"áéíóúüñ", "ÁÉÍÓÚÜÑ"},                    // Spanish
      {"áâãàçéêíóôõú", "ÁÂÃÀÇÉÊÍÓÔÕÚ"},          // Portuguese
      {"äöü", "ÄÖÜ"},                            // German
      {"àèéìòù", "ÀÈÉÌÒÙ"},                      // Italian
      {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
      {"ðþøå", "ÐÞØÅ"},
      {"āčęłńšžźż", "ĀČĘŁŃŠŽŹŻ"},  // Latin Extended-A, both parities
      {"ѐђѓєѕіїјљњћќѝўџ", "ЀЂЃЄЅІЇЈЉЊЋЌЍЎЏ"},
  };
  for (const auto& c : cases) {
    // The distance between the cases varies: é to É is 0x20, ё to Ё is 0x50, and ÿ (U+00FF) goes
    // up to Ÿ (U+0178). In Latin Extended-A the lower-case letter can be odd, as ā U+0101, or
    // even, as ł U+0142.
    EXPECT_EQ(utf8::ToUpper(c.lower), c.upper) << c.lower;
    EXPECT_EQ(utf8::ToLower(c.upper), c.lower) << c.upper;
    EXPECT_EQ(utf8::ToUpper(c.upper), c.upper) << "upper case stays: " << c.upper;
  }
}

TEST(Utf8, CaseMappingLeavesEverythingElse) {
  EXPECT_EQ(utf8::ToUpper("straße"), "STRAßE");  // no single upper-case letter for ß
  EXPECT_EQ(utf8::ToUpper("÷×1-,: µ"), "÷×1-,: µ");
  EXPECT_EQ(utf8::ToLower("÷×1-,: µ"), "÷×1-,: µ");
  EXPECT_EQ(utf8::ToUpper("ĸŉ"), "ĸŉ");  // no upper-case partners
  // The partner of the dotless i is the plain ASCII letter, so the result is one byte shorter than
  // the input.
  EXPECT_EQ(utf8::ToUpper("ı"), "I");
  EXPECT_EQ(utf8::ToUpper("a\xC3z"), "A\xC3Z");  // damaged bytes pass through
  EXPECT_EQ(utf8::ToUpper("日本"), "日本");
}

TEST(Utf8, TrimsUnicodeWhiteSpace) {
  struct Case {
    std::string text, trimmed;
  };
  const Case cases[] = {
      {"", ""},
      {" \t\r\n", ""},
      {" CAT,DOG,SUN\n", "CAT,DOG,SUN"},
      {"CAT, DOG", "CAT, DOG"},            // inner blanks stay
      {"\xC2\xA0ÉTÉ\xE3\x80\x80", "ÉTÉ"},  // no-break space, ideographic space
      {"\xE2\x80\xAF\xE2\x80\xA8x y\xC2\x85", "x y"},
      {"\xC3 x", "\xC3 x"},  // a damaged byte is not white space
  };
  // Whole code points must be removed, not bytes: the ideographic space takes three and the
  // no-break space two.
  for (const auto& c : cases) EXPECT_EQ(utf8::Trim(c.text), c.trimmed) << c.text;
}

}  // namespace
