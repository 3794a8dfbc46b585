/*
 * Text is walked by one strict decoder, Next, through ForEach, which hands each character's
 * original bytes, code point and validity to a callback. Checking, counting, splitting, decoding,
 * trimming and case mapping are all such callbacks, so they agree on where characters begin. A bad
 * byte moves the walk on by one; Decode shows it as the replacement character, while case mapping
 * copies it. The functions hold no state between calls.
 */
#include "platform/core/Utf8.h"

namespace utf8 {
namespace {

// Reads one character at `pos`. Returns its length in bytes (at least 1) and sets `cp`, or sets
// `valid` false for a byte that does not start a well-formed sequence.
size_t Next(std::string_view s, size_t pos, char32_t& cp, bool& valid) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(pos);
  valid = true;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  size_t len = 0;
  char32_t min = 0;
  // C0, C1 and F5 upwards match no branch: the first two could only start overlong forms, the
  // others values past U+10FFFF. Continuation bytes are left out too, so len stays 0.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  }
  // A sequence cut off by the end of the text fails here, before the loop could read past it; E2
  // 82 alone gives two invalid characters.
  if (len == 0 || pos + len > s.size()) {
    valid = false;
    cp = kReplacement;
    return 1;
  }
  for (size_t i = 1; i < len; ++i) {
    const unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) {
      valid = false;
      cp = kReplacement;
      return 1;
    }
    // E2 82 AC builds 2, then 0x82, then 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Catches what the lead byte alone cannot: E0 80 80 is overlong, ED A0 80 is a surrogate and F4
  // 90 80 80 is 0x110000.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    valid = false;
    cp = kReplacement;
    return 1;
  }
  return len;
}

template <typename Fn>
void ForEach(std::string_view s, Fn fn) {
  for (size_t pos = 0; pos < s.size();) {
    char32_t cp = 0;
    bool valid = true;
    const size_t len = Next(s, pos, cp, valid);
    fn(s.substr(pos, len), cp, valid);
    pos += len;
  }
}

template <char32_t (*Map)(char32_t)>
std::string MapText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  ForEach(text, [&](std::string_view bytes, char32_t cp, bool valid) {
    const char32_t mapped = valid ? Map(cp) : cp;
    // Bytes that need no change are copied rather than encoded again, which is how damaged ones
    // survive.
    if (!valid || mapped == cp) {
      out.append(bytes);
    } else {
      out += Encode(mapped);
    }
  });
  return out;
}

}  // namespace

bool IsValid(std::string_view text) {
  bool ok = true;
  ForEach(text, [&](std::string_view, char32_t, bool valid) { ok = ok && valid; });
  return ok;
}

std::u32string Decode(std::string_view text) {
  std::u32string out;
  ForEach(text, [&](std::string_view, char32_t cp, bool) { out.push_back(cp); });
  return out;
}

std::string Encode(char32_t c) {
  std::string out;
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string Encode(std::u32string_view codePoints) {
  std::string out;
  for (char32_t c : codePoints) out += Encode(c);
  return out;
}

std::vector<std::string> SplitCodePoints(std::string_view text) {
  std::vector<std::string> out;
  ForEach(text, [&](std::string_view bytes, char32_t, bool) { out.emplace_back(bytes); });
  return out;
}

int CountCodePoints(std::string_view text) {
  int n = 0;
  ForEach(text, [&](std::string_view, char32_t, bool) { ++n; });
  return n;
}

char32_t ToUpper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c < 0xB5) return c;
  // Latin-1: à..þ map down by 0x20, except the division sign; ÿ goes to Latin Extended-A.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  // Latin Extended-A: pairs of upper then lower, with the run 0x139..0x148 and 0x179..0x17E
  // shifted by one.
  if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
    return (c % 2 == 1) ? c - 1 : c;
  // Here the capitals are odd: 0x13A goes to 0x139. 0x138 and 0x149 belong to neither run and stay
  // as they are.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
  if (c == 0x131) return U'I';  // dotless i
  if (c == 0x17F) return U'S';  // long s
  // Cyrillic: а..я and ѐ..џ (ё among them).
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

char32_t ToLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c < 0xC0) return c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
    return (c % 2 == 0) ? c + 1 : c;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
  // ToUpper does not undo this: it turns the i into a plain I, without the dot.
  if (c == 0x130) return U'i';  // I with dot above
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

std::string ToUpper(std::string_view text) {
  return MapText<static_cast<char32_t (*)(char32_t)>(ToUpper)>(text);
}
std::string ToLower(std::string_view text) {
  return MapText<static_cast<char32_t (*)(char32_t)>(ToLower)>(text);
}

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::string_view Trim(std::string_view text) {
  size_t begin = 0, end = 0;
  bool seen = false;
  ForEach(text, [&, pos = size_t{0}](std::string_view bytes, char32_t cp, bool valid) mutable {
    // A damaged byte counts as text, so it stops the trimming.
    if (!(valid && IsWhiteSpace(cp))) {
      if (!seen) begin = pos;
      seen = true;
      // Moves on with every character that is not blank, so inner blanks stay: for " a b " begin
      // is 1 and end is 4.
      end = pos + bytes.size();
    }
    pos += bytes.size();
  });
  // Both results are views into the caller's text, which must outlive them.
  return seen ? text.substr(begin, end - begin) : text.substr(0, 0);
}

}  // namespace utf8
