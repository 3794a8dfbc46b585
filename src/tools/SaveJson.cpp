/*
 * Turns a StoredRecord into JSON text and back. Dump appends the members one after another to a
 * string, while Parse lets a Parser walk the text once from left to right, filling a record as it
 * goes. The reading methods share one position and one error text and return false up the call
 * chain as soon as something does not fit, so a failed parse yields no half-filled record. Both
 * directions take their keys from StoredRecord::kMemberNames.
 */
#include "tools/SaveJson.h"

#include <cstdint>
#include <limits>

namespace savejson {
namespace {

void Quote(std::string& out, std::string_view s) {
  out.push_back('"');
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(ch);
    } else if (c < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(ch);
    }
  }
  out.push_back('"');
}

template <typename T>
void List(std::string& out, const std::vector<T>& list) {
  out.push_back('[');
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += ", ";
    if constexpr (std::is_same_v<T, std::string>) {
      Quote(out, list[i]);
    } else {
      out += std::to_string(list[i]);
    }
  }
  out.push_back(']');
}

// Writes one member whose slots hold either integers or lists. The line ends in a comma, so a
// member written this way cannot be the last of the object.
template <typename Slots>
void Field(std::string& out, const char* name, const Slots& slots) {
  out += "  \"";
  out += name;
  out += "\": [";
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i) out += ", ";
    if constexpr (std::is_integral_v<typename Slots::value_type>) {
      out += std::to_string(slots[i]);
    } else {
      List(out, slots[i]);
    }
  }
  out += "],\n";
}

class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}
  std::optional<StoredRecord> Run();
  std::string error;

 private:
  // Records only the first failure, with the byte offset where reading stood, and returns false so
  // that a caller can fail and leave in one statement.
  bool Fail(const std::string& why) {
    if (error.empty()) error = why + " (at character " + std::to_string(pos_) + ")";
    return false;
  }
  void Space() {
    while (pos_ < s_.size() &&
           (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t')) {
      ++pos_;
    }
  }
  // Skips white space even when the answer is no, so the position may move, but not past anything
  // else.
  bool Peek(char c) {
    Space();
    return pos_ < s_.size() && s_[pos_] == c;
  }
  bool Expect(char c) {
    if (!Peek(c)) return Fail(std::string("expected '") + c + "'");
    ++pos_;
    return true;
  }
  bool Hex4(std::uint32_t& v);
  bool String(std::string& out);
  bool Int(std::int32_t& out);
  bool Bool(bool& out);
  // Calls `each` for every element of a JSON array; `count` receives their number.
  template <typename F>
  bool Array(F&& each, std::size_t& count) {
    count = 0;
    if (!Expect('[')) return false;
    if (Peek(']')) {
      ++pos_;
      return true;
    }
    for (;;) {
      // `count` is the index of the element being read and ends as their number. After a comma
      // another element must follow, so [1,] fails in `each`.
      if (!each(count)) return false;
      ++count;
      if (Peek(',')) {
        ++pos_;
        continue;
      }
      return Expect(']');
    }
  }
  template <typename Slots, typename F>
  bool Slots7(Slots& slots, F&& element) {
    std::size_t n;
    if (!Array(
            [&](std::size_t i) {
              // Tested before the slot is touched, so an eighth element is refused instead of
              // indexing past the end.
              if (i >= slots.size()) return Fail("more than 7 slots");
              return element(slots[i]);
            },
            n)) {
      return false;
    }
    return n == slots.size() || Fail("fewer than 7 slots");
  }
  template <typename T, typename F>
  bool ListOf(std::vector<T>& list, F&& element) {
    // Clearing first makes the text replace what the record held by default. Elements are parsed
    // in place, so a failure leaves an unfinished last one, which Run discards with the record.
    list.clear();
    std::size_t n;
    return Array(
        [&](std::size_t) {
          list.emplace_back();
          return element(list.back());
        },
        n);
  }

  std::string_view s_;
  // Index of the next byte to read. It stays at or below the text's size, which substr depends on,
  // since it throws for a start beyond the end.
  std::size_t pos_ = 0;
};

// Reads exactly four hex digits, shifting the value up by four bits for each: 00e9 becomes 0xe9.
bool Parser::Hex4(std::uint32_t& v) {
  v = 0;
  for (int i = 0; i < 4; ++i) {
    if (pos_ >= s_.size()) return Fail("unfinished escape");
    const char c = s_[pos_++];
    v <<= 4;
    if (c >= '0' && c <= '9') {
      v |= static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      v |= static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      v |= static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return Fail("bad \\u escape");
    }
  }
  return true;
}

// Encodes one code point in one to four bytes: the lead byte tells the length and the following
// ones carry six bits each, so 0xe9 gives 0xc3 0xa9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  }
}

bool Parser::String(std::string& out) {
  out.clear();
  if (!Expect('"')) return false;
  for (;;) {
    if (pos_ >= s_.size()) return Fail("unfinished text");
    const char c = s_[pos_++];
    if (c == '"') return true;
    if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in text");
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (pos_ >= s_.size()) return Fail("unfinished escape");
    const char e = s_[pos_++];
    switch (e) {
      case '"':
      case '\\':
      case '/':
        out.push_back(e);
        break;
      case 'b':
        out.push_back('\b');
        break;
      case 'f':
        out.push_back('\f');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'u': {
        std::uint32_t cp;
        if (!Hex4(cp)) return false;
        if (cp >= 0xd800 && cp < 0xdc00) {
          std::uint32_t low;
          // A high surrogate means nothing alone; its low half must follow at once as another
          // escape. Near the end substr returns fewer than two characters, which then do not
          // match.
          if (s_.substr(pos_, 2) != "\\u") return Fail("lone surrogate");
          pos_ += 2;
          if (!Hex4(low)) return false;
          if (low < 0xdc00 || low > 0xdfff) return Fail("lone surrogate");
          // Each half carries ten bits: d83d and de00 give 0x10000 + 0xf400 + 0x200 = 0x1f600.
          cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
        } else if (cp >= 0xdc00 && cp <= 0xdfff) {
          return Fail("lone surrogate");
        }
        AppendUtf8(out, cp);
        break;
      }
      default:
        return Fail("unknown escape");
    }
  }
}

bool Parser::Int(std::int32_t& out) {
  Space();
  const std::size_t start = pos_;
  bool negative = false;
  if (pos_ < s_.size() && s_[pos_] == '-') {
    negative = true;
    ++pos_;
  }
  std::int64_t v = 0;
  std::size_t digits = 0;
  while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
    v = v * 10 + (s_[pos_++] - '0');
    // Ten digits suffice for any 32-bit value, and stopping there keeps the 64-bit sum from
    // overflowing.
    if (++digits > 10) return Fail("integer out of range");
  }
  if (!digits) {
    pos_ = start;
    return Fail("expected an integer");
  }
  // Negating in 64 bits lets -2147483648 through, while 2147483648 fails the range check.
  if (negative) v = -v;
  if (v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max()) {
    return Fail("integer out of range");
  }
  out = static_cast<std::int32_t>(v);
  return true;
}

// Compares only the length of the word itself; what follows, as in truex, is refused by Run when
// it looks for a comma or the closing brace.
bool Parser::Bool(bool& out) {
  Space();
  if (s_.substr(pos_, 4) == "true") {
    pos_ += 4;
    out = true;
    return true;
  }
  if (s_.substr(pos_, 5) == "false") {
    pos_ += 5;
    out = false;
    return true;
  }
  return Fail("expected true or false");
}

std::optional<StoredRecord> Parser::Run() {
  StoredRecord d;
  const auto& kKeys = StoredRecord::kMemberNames;
  bool seen[12] = {};
  auto intSlot = [&](std::int32_t& v) { return Int(v); };
  auto intList = [&](std::vector<std::int32_t>& list) { return ListOf(list, intSlot); };
  auto textList = [&](std::vector<std::string>& list) {
    return ListOf(list, [&](std::string& t) { return String(t); });
  };
  if (!Expect('{')) return std::nullopt;
  bool ok = true;
  if (Peek('}')) {
    ++pos_;
  } else {
    for (;;) {
      std::string key;
      if (!String(key) || !Expect(':')) return std::nullopt;
      int k = 0;
      while (k < 12 && key != kKeys[k]) ++k;
      if (k == 12) {
        Fail("unknown key \"" + key + "\"");
        return std::nullopt;
      }
      if (seen[k]) {
        Fail("key \"" + key + "\" given twice");
        return std::nullopt;
      }
      seen[k] = true;
      // The case numbers are indexes into kMemberNames, so a change in its order must be matched
      // here and in Dump.
      switch (k) {
        case 0:
          ok = Slots7(d.completedLevels, intSlot);
          break;
        case 1:
          ok = Slots7(d.wordSet, intSlot);
          break;
        case 2:
          ok = Slots7(d.smallHintWords, intList);
          break;
        case 3:
          ok = Slots7(d.solvedWords, intList);
          break;
        case 4:
          ok = Slots7(d.revealedWords, intList);
          break;
        case 5:
          ok = Slots7(d.smallHintReach, intList);
          break;
        case 6:
          ok = Slots7(d.decoys, textList);
          break;
        case 7:
          ok = Int(d.language);
          break;
        case 8:
          ok = Int(d.tileSize);
          break;
        case 9:
          ok = Bool(d.soundOn);
          break;
        case 10:
          ok = Bool(d.rated);
          break;
        default:
          ok = Int(d.coins);
          break;
      }
      if (!ok) return std::nullopt;
      if (Peek(',')) {
        ++pos_;
        continue;
      }
      if (!Expect('}')) return std::nullopt;
      break;
    }
  }
  Space();
  if (pos_ != s_.size()) {
    Fail("text after the record");
    return std::nullopt;
  }
  return d;
}

}  // namespace

std::string Dump(const StoredRecord& d) {
  const auto& name = StoredRecord::kMemberNames;
  // Builds the line of a single value; `last` drops the comma, which JSON does not allow before
  // the closing brace.
  auto scalar = [&](int i, const std::string& value, bool last = false) {
    return std::string("  \"") + name[i] + "\": " + value + (last ? "\n" : ",\n");
  };
  std::string out = "{\n";
  Field(out, name[0], d.completedLevels);
  Field(out, name[1], d.wordSet);
  Field(out, name[2], d.smallHintWords);
  Field(out, name[3], d.solvedWords);
  Field(out, name[4], d.revealedWords);
  Field(out, name[5], d.smallHintReach);
  Field(out, name[6], d.decoys);
  out += scalar(7, std::to_string(d.language));
  out += scalar(8, std::to_string(d.tileSize));
  out += scalar(9, d.soundOn ? "true" : "false");
  out += scalar(10, d.rated ? "true" : "false");
  out += scalar(11, std::to_string(d.coins), true) + "}\n";
  return out;
}

std::optional<StoredRecord> Parse(std::string_view json, std::string* error) {
  Parser parser(json);
  auto result = parser.Run();
  // `error` is written only on failure; after a success it still holds what the caller had there.
  if (!result && error) *error = parser.error;
  return result;
}

}  // namespace savejson
