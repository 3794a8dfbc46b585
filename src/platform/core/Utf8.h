#pragma once
// UTF-8 text as the word lists and tiles need it: code points rather than bytes, the upper case
// of the seven interface languages' letters, and white space trimming. A byte that does not
// start a valid sequence counts as one character of its own and is passed through unchanged, so
// damaged text never throws and never loses bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

// True when the whole text is well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool IsValid(std::string_view text);

// The code points of the text; an invalid byte becomes U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(char32_t codePoint);
std::string Encode(std::u32string_view codePoints);

// The text cut into its characters, each as its own UTF-8 string ("ÉTÉ" gives "É", "T", "É").
std::vector<std::string> SplitCodePoints(std::string_view text);
// How many characters the text has ("ÉTÉ" has 3).
int CountCodePoints(std::string_view text);

// Simple (one to one) case mapping for ASCII, the Latin-1 Supplement, Latin Extended-A and
// Cyrillic: é→É, ÿ→Ÿ, œ→Œ, ё→Ё, я→Я. ß has no single upper-case letter and stays ß (German
// content spells it SS); every other character is left as it is.
char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// Unicode white space: ASCII blanks and controls \t \n \v \f \r, U+0085, no-break space and the
// other space separators, line and paragraph separators.
bool IsWhiteSpace(char32_t c);
// The text without white space at both ends.
std::string_view Trim(std::string_view text);

}  // namespace utf8
