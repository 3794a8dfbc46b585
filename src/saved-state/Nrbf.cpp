/*
 * Writes and reads a save record as a .NET binary serialization stream. Encoding follows one fixed
 * layout, produced by WriteRecord into a buffer sized in advance. Decoding first tries
 * OwnLayoutReader, which picks the values from the places where that layout puts them and then
 * runs WriteRecord again with a Checker to confirm that the input matches. If that yields nothing,
 * Reader parses the stream into a table of objects and walks from the root to the twelve members.
 * A change to the layout therefore has to be made in WriteRecord, in the size bound of
 * EncodeRecord and in OwnLayoutReader together.
 */
#include "saved-state/Nrbf.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace nrbf {
namespace {

// Record types of the format.
enum Record : std::uint8_t {
  kHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kLibrary = 12,
  kNullMultiple256 = 13,
  kNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};

// BinaryTypeEnum.
enum BinaryType : std::uint8_t {
  kPrimitive = 0,
  kString = 1,
  kObject = 2,
  kSystemClass = 3,
  kClass = 4,
  kObjectArray = 5,
  kStringArray = 6,
  kPrimitiveArray = 7,
};

// PrimitiveTypeEnum values the record uses.
constexpr std::uint8_t kBoolean = 1;
constexpr std::uint8_t kInt32 = 8;

constexpr std::string_view kRootName = "SavesValuesData";
constexpr std::string_view kLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
#define BRIVOLAN_LIST_OF(T)               \
  "System.Collections.Generic.List`1[[" T \
  ", mscorlib, Version=4.0.0.0, "         \
  "Culture=neutral, PublicKeyToken=b77a5c561934e089]]"
constexpr std::string_view kIntList = BRIVOLAN_LIST_OF("System.Int32");
constexpr std::string_view kTextList = BRIVOLAN_LIST_OF("System.String");
constexpr std::string_view kIntListArray = BRIVOLAN_LIST_OF("System.Int32") "[]";
constexpr std::string_view kTextListArray = BRIVOLAN_LIST_OF("System.String") "[]";
#undef BRIVOLAN_LIST_OF

// The order matters: WriteHead writes the names in this order beside a parallel table of types,
// and Reader::Run picks them by index from 0 to 11.
constexpr const auto& kMemberNames = StoredRecord::kMemberNames;

// ---------------------------------------------------------------------------------------------
// Writer: one fixed layout. Identifiers: 1 root, 2 library, then in order of first reference.

// Writes into a buffer sized in advance for the whole record (see EncodeRecord).
class Writer {
 public:
  // No method checks the room left, so a buffer shorter than the output would be overrun.
  explicit Writer(std::uint8_t* out) : p_(out) {}
  std::size_t Written(const std::uint8_t* start) const {
    return static_cast<std::size_t>(p_ - start);
  }

  void U8(std::uint8_t v) { *p_++ = v; }
  void I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    // Lowest byte first, whatever the byte order of the machine: 266 is written as 0A 01 00 00.
    p_[0] = static_cast<std::uint8_t>(u);
    p_[1] = static_cast<std::uint8_t>(u >> 8);
    p_[2] = static_cast<std::uint8_t>(u >> 16);
    p_[3] = static_cast<std::uint8_t>(u >> 24);
    p_ += 4;
  }
  void Text(std::string_view s) {
    auto len = static_cast<std::uint32_t>(s.size());
    // The length goes out seven bits at a time, lowest first, with the top bit set while more
    // follow: 200 becomes C8 01. Testing at the end makes an empty text still write its single 0
    // byte.
    do {
      std::uint8_t b = len & 0x7f;
      len >>= 7;
      if (len) b |= 0x80;
      U8(b);
    } while (len);
    std::memcpy(p_, s.data(), s.size());
    p_ += s.size();
  }
  void Ref(std::int32_t id) {
    U8(kMemberReference);
    I32(id);
  }

 private:
  std::uint8_t* p_;
};

// With seven languages the identifiers are 3 and 4 for the integer arrays, 5 to 9 for the arrays
// of lists, 10 to 44 for the lists, and 45 onwards for storage arrays and then texts.
constexpr std::int32_t kFirstList = 10;  // identifier of the first list
constexpr std::int32_t kLists = 5 * SaveRecord::kLanguages;
constexpr std::int32_t kFirstStorage = kFirstList + kLists;

template <typename W>
void WriteListClass(W& w, std::int32_t id, std::string_view name, bool text) {
  // Writes a list's class record up to its metadata; the caller must follow it with the three
  // member values, the storage reference, the size and the version.
  w.U8(kSystemClassWithMembersAndTypes);
  w.I32(id);
  w.Text(name);
  w.I32(3);
  w.Text("_items");
  w.Text("_size");
  w.Text("_version");
  // All member type codes come first, then the extra information of those that need it. An integer
  // array names its element type and a string array does not, so an integer list writes kInt32
  // three times and a text list twice.
  w.U8(text ? kStringArray : kPrimitiveArray);
  w.U8(kPrimitive);
  w.U8(kPrimitive);
  if (!text) w.U8(kInt32);
  w.U8(kInt32);
  w.U8(kInt32);
}

// Everything before the root's scalar values: the same in every file we write.
template <typename W>
void WriteHead(W& w) {
  // The header names object 1 as the root and -1 as the header identifier, followed by format
  // version 1.0. Reader::Parse accepts no other version.
  w.U8(kHeader);
  w.I32(1);
  w.I32(-1);
  w.I32(1);
  w.I32(0);

  w.U8(kLibrary);
  w.I32(2);
  w.Text(kLibraryName);

  w.U8(kClassWithMembersAndTypes);
  w.I32(1);
  w.Text(kRootName);
  w.I32(12);
  for (const char* name : kMemberNames) w.Text(name);
  // One code per entry of kMemberNames, in the same order. The lines after the loop add the extra
  // information in that order too: element types for the two integer arrays, type names for the
  // five arrays of lists, and primitive types for the five scalars.
  const std::uint8_t types[12] = {kPrimitiveArray, kPrimitiveArray, kSystemClass, kSystemClass,
                                  kSystemClass,    kSystemClass,    kSystemClass, kPrimitive,
                                  kPrimitive,      kPrimitive,      kPrimitive,   kPrimitive};
  for (std::uint8_t t : types) w.U8(t);
  w.U8(kInt32);
  w.U8(kInt32);
  for (int i = 0; i < 4; ++i) w.Text(kIntListArray);
  w.Text(kTextListArray);
  w.U8(kInt32);
  w.U8(kInt32);
  w.U8(kBoolean);
  w.U8(kBoolean);
  w.U8(kInt32);
  // Identifier of the library declared just above, which the class record has to name after its
  // member types.
  w.I32(2);
  // The values of the first seven members, as references to arrays written later. The five scalar
  // members come next and differ between records, so the shared head ends here.
  for (std::int32_t id = 3; id <= 9; ++id) w.Ref(id);
}

// The five arrays of lists, referring to the lists by identifier: also the same in every file.
template <typename W>
void WriteListArrays(W& w) {
  for (int a = 0; a < 5; ++a) {
    w.U8(kBinaryArray);
    // Array `a` takes the identifier the root already refers to, 5 to 9.
    w.I32(5 + a);
    w.U8(0);  // single-dimensional
    w.I32(1);
    w.I32(SaveRecord::kLanguages);
    w.U8(kSystemClass);
    w.Text(a < 4 ? kIntList : kTextList);
    for (int slot = 0; slot < SaveRecord::kLanguages; ++slot) {
      // Lists are numbered array after array: with seven languages, slot 2 of array 1 refers to 10
      // + 7 + 2 = 19.
      w.Ref(kFirstList + a * SaveRecord::kLanguages + slot);
    }
  }
}

// Lengths of the parts every file we write shares.
struct FixedParts {
  std::size_t head = 0;
  std::size_t listArrays = 0;
  std::size_t intListClass = 0;
  std::size_t textListClass = 0;
};

// Measures the shared parts by running the real writers once into a scratch buffer, so the lengths
// follow any change to those functions. The result is a function-local static, computed on the
// first call and reused after that.
const FixedParts& Fixed() {
  static const FixedParts parts = [] {
    FixedParts f;
    // Has to hold the longest single part, since Writer does not check its bounds.
    std::vector<std::uint8_t> buffer(8192);
    auto length = [&](auto write) {
      Writer w(buffer.data());
      write(w);
      return w.Written(buffer.data());
    };
    f.head = length([](Writer& w) { WriteHead(w); });
    f.listArrays = length([](Writer& w) { WriteListArrays(w); });
    // The identifier passed here does not affect the length, because it takes four bytes whatever
    // its value.
    f.intListClass = length([](Writer& w) { WriteListClass(w, kFirstList, kIntList, false); });
    f.textListClass = length([](Writer& w) { WriteListClass(w, kFirstList, kTextList, true); });
    return f;
  }();
  return parts;
}

// Compares what the writer would write with the bytes given, writing nothing.
class Checker {
 public:
  // Offers the same writing methods as Writer, so WriteRecord can run on either one. The input is
  // borrowed, not copied, and must stay alive during the comparison.
  explicit Checker(std::span<const std::uint8_t> expected)
      : p_(expected.data()), n_(expected.size()) {}
  // Both conditions are needed: input with extra bytes after a matching record has no difference
  // but leaves pos_ short of n_.
  bool Same() const { return !differs_ && pos_ == n_; }

  void U8(std::uint8_t v) {
    if (pos_ < n_ && p_[pos_] == v) {
      ++pos_;
    } else {
      Differs();
    }
  }
  void I32(std::int32_t v) {
    // pos_ does not pass n_, so the subtraction cannot wrap around.
    if (n_ - pos_ >= 4 && Load32(p_ + pos_) == static_cast<std::uint32_t>(v)) {
      pos_ += 4;
    } else {
      Differs();
    }
  }
  void Text(std::string_view s) {
    auto len = static_cast<std::uint32_t>(s.size());
    do {
      std::uint8_t b = len & 0x7f;
      len >>= 7;
      if (len) b |= 0x80;
      U8(b);
    } while (len);
    if (n_ - pos_ >= s.size() && std::memcmp(p_ + pos_, s.data(), s.size()) == 0) {
      pos_ += s.size();
    } else {
      Differs();
    }
  }
  void Ref(std::int32_t id) {
    U8(kMemberReference);
    I32(id);
  }

 private:
  static std::uint32_t Load32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  }
  // No byte after a difference can match: the rest of the comparison costs next to nothing.
  void Differs() {
    // The flag has to be kept apart from the position, because cutting the input off here makes
    // pos_ equal n_, which would otherwise look like a complete match.
    differs_ = true;
    n_ = pos_;
  }

  const std::uint8_t* p_;
  std::size_t n_;
  std::size_t pos_ = 0;
  bool differs_ = false;
};

// The texts already written and their identifiers. A record holds a handful, found fastest by
// looking through them; past that a hash map keeps writing linear in the number of texts.
class WrittenTexts {
 public:
  // The identifier of an equal text written before, or 0.
  std::int32_t Find(std::string_view text) const {
    // The map stays empty until the array is full, so its emptiness tells which of the two holds
    // the texts.
    if (byText_.empty()) {
      for (std::size_t i = 0; i < fewCount_; ++i)
        if (few_[i].first == text) return few_[i].second;
      return 0;
    }
    auto found = byText_.find(text);
    return found == byText_.end() ? 0 : found->second;
  }
  void Add(std::string_view text, std::int32_t id) {
    if (byText_.empty() && fewCount_ < kFew) {
      few_[fewCount_++] = {text, id};
      return;
    }
    // The seventeenth text moves the first sixteen into the map, and from then on Find looks only
    // there. Leaving them out would make earlier texts be written a second time.
    if (byText_.empty()) {
      byText_.reserve(4 * kFew);
      for (std::size_t i = 0; i < fewCount_; ++i) byText_.emplace(few_[i].first, few_[i].second);
    }
    byText_.emplace(text, id);
  }

 private:
  static constexpr std::size_t kFew = 16;
  // The views point at the strings of the record being written, which must outlive this table and
  // stay unchanged.
  std::pair<std::string_view, std::int32_t> few_[kFew];
  std::size_t fewCount_ = 0;
  std::unordered_map<std::string_view, std::int32_t> byText_;
};

// Takes the writer by value and hands it back: kept in registers while it writes.
template <typename R, typename W>
W WriteRecord(const R& d, W w);

// Encodes any record with the twelve fields (StoredRecord, or a SaveRecord viewed as one).
template <typename R>
void EncodeRecord(const R& d, std::vector<std::uint8_t>& out) {
  // The fixed parts, then each list (class record or ClassWithId, reference, size, version) and
  // its storage array's record; every element adds at most its own bound.
  const FixedParts& fixed = Fixed();
  // The 14 bytes are the five scalars: three integers and two booleans. Each integer array takes
  // 10 bytes of header and seven values, 38 in all. Per list there are 9 bytes for a ClassWithId
  // record, 13 for reference, size and version, and 10 for the storage header. The final 1 is the
  // end marker.
  std::size_t bound = fixed.head + 14 + 2 * 38 + fixed.listArrays + fixed.intListClass +
                      fixed.textListClass + kLists * (9 + 13 + 10) + 1;
  for (const auto* lists :
       {&d.smallHintWords, &d.solvedWords, &d.revealedWords, &d.smallHintReach}) {
    for (const auto& list : *lists) bound += 4 * list.size();
  }
  for (const auto& list : d.decoys) {
    // A text written in full takes one type byte, four of identifier and at most five of length
    // besides its own bytes. A repeated text becomes a five-byte reference, which is within the
    // same bound.
    for (const auto& text : list) bound += text.size() + 10;
  }
  out.resize(bound);
  const Writer w = WriteRecord(d, Writer(out.data()));
  // Cuts the buffer back to what was written; the bound is larger whenever lists share an empty
  // array or texts repeat.
  out.resize(w.Written(out.data()));
}

template <typename R, typename W>
W WriteRecord(const R& d, W w) {
  WriteHead(w);
  // These are the last five root members in declaration order, and they complete the class record
  // that WriteHead began.
  w.I32(d.language);
  w.I32(d.tileSize);
  w.U8(d.soundOn ? 1 : 0);
  w.U8(d.rated ? 1 : 0);
  w.I32(d.coins);

  for (const auto* slots : {&d.completedLevels, &d.wordSet}) {
    w.U8(kArraySinglePrimitive);
    // Matches the references to 3 and 4 that the head has already written for these two members.
    w.I32(slots == &d.completedLevels ? 3 : 4);
    w.I32(SaveRecord::kLanguages);
    w.U8(kInt32);
    for (std::int32_t v : *slots) w.I32(v);
  }

  WriteListArrays(w);

  // The lists, in identifier order; each names its storage array, which gets the next free
  // identifier unless the list is empty and its type's shared empty array already has one.
  const SaveRecord::IntLists* intLists[4] = {&d.smallHintWords, &d.solvedWords, &d.revealedWords,
                                             &d.smallHintReach};
  struct Storage {
    std::int32_t id = 0;
    const std::vector<std::int32_t>* ints;
    const std::vector<std::string>* texts;
  };
  // Needs one entry per list at most, so it must be no smaller than kLists.
  Storage storage[35];
  int storageCount = 0;
  std::int32_t nextId = kFirstStorage;
  std::int32_t emptyInts = 0;
  std::int32_t emptyTexts = 0;
  std::int32_t listId = kFirstList;
  // Returns the identifier of a list's storage array and queues that array to be written after the
  // lists. Exactly one of the two pointers must be set. For integer lists that are empty, [1], and
  // empty again, the results are 45, 46 and 45, and only two arrays are queued.
  auto storageFor = [&](const std::vector<std::int32_t>* ints,
                        const std::vector<std::string>* texts) {
    const bool empty = ints ? ints->empty() : texts->empty();
    std::int32_t& shared = ints ? emptyInts : emptyTexts;
    // 0 stands for no shared empty array yet; real storage identifiers start at kFirstStorage.
    if (empty && shared) return shared;
    const std::int32_t id = nextId++;
    if (empty) shared = id;
    storage[storageCount++] = {id, ints, texts};
    return id;
  };
  for (int a = 0; a < 4; ++a) {
    for (const auto& list : *intLists[a]) {
      // The first integer list carries the class metadata, and the later ones only name it by that
      // list's identifier. A reader meets the metadata before its first use because the lists are
      // written in identifier order.
      if (listId == kFirstList) {
        WriteListClass(w, listId, kIntList, false);
      } else {
        w.U8(kClassWithId);
        w.I32(listId);
        w.I32(kFirstList);
      }
      w.Ref(storageFor(&list, nullptr));
      // The element count is written twice, as the list's size and again as its version.
      w.I32(static_cast<std::int32_t>(list.size()));
      w.I32(static_cast<std::int32_t>(list.size()));
      ++listId;
    }
  }
  // Text lists are another class, so the first one carries its own metadata and the remaining ones
  // refer to it.
  const std::int32_t firstTextList = listId;
  for (const auto& list : d.decoys) {
    if (listId == firstTextList) {
      WriteListClass(w, listId, kTextList, true);
    } else {
      w.U8(kClassWithId);
      w.I32(listId);
      w.I32(firstTextList);
    }
    w.Ref(storageFor(nullptr, &list));
    w.I32(static_cast<std::int32_t>(list.size()));
    w.I32(static_cast<std::int32_t>(list.size()));
    ++listId;
  }

  // Equal texts are written once and referenced after that.
  WrittenTexts written;
  // The queue is in identifier order, and nextId now stands just past the last storage array.
  // Texts therefore take the identifiers from there on, in order of first appearance, which is the
  // numbering OwnLayoutReader::Storages checks.
  for (int i = 0; i < storageCount; ++i) {
    const Storage& s = storage[i];
    if (s.ints) {
      w.U8(kArraySinglePrimitive);
      w.I32(s.id);
      w.I32(static_cast<std::int32_t>(s.ints->size()));
      w.U8(kInt32);
      for (std::int32_t v : *s.ints) w.I32(v);
      continue;
    }
    w.U8(kArraySingleString);
    w.I32(s.id);
    w.I32(static_cast<std::int32_t>(s.texts->size()));
    for (const std::string& text : *s.texts) {
      // Find returns 0 for a new text, which cannot be confused with an identifier since none
      // given out here is 0.
      if (const std::int32_t earlier = written.Find(text)) {
        w.Ref(earlier);
        continue;
      }
      // Registered under the identifier that is written two lines further down; nextId must not
      // move before that.
      written.Add(text, nextId);
      w.U8(kObjectString);
      w.I32(nextId++);
      w.Text(text);
    }
  }
  w.U8(kMessageEnd);
  return w;
}

}  // namespace

// Replaces whatever `out` held. Passing the same vector again lets its capacity be reused.
void Encode(const StoredRecord& data, std::vector<std::uint8_t>& out) {
  EncodeRecord(data, out);
}
void Encode(const SaveRecord& record, std::vector<std::uint8_t>& out) {
  EncodeRecord(record, out);
}

std::vector<std::uint8_t> Encode(const SaveRecord& record) {
  std::vector<std::uint8_t> out;
  Encode(record, out);
  return out;
}

std::vector<std::uint8_t> Encode(const StoredRecord& data) {
  std::vector<std::uint8_t> out;
  Encode(data, out);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Reader. First pass: parse every record into a table of objects by identifier, with an explicit
// stack for objects nested inside others. Second pass: walk the record's fixed shape from the
// root through that table, checking the kind of every object a reference leads to.

namespace {

enum class ValueKind : std::uint8_t { Null, Primitive, Reference };

// The default is a null, so a member or element that the stream gives as null needs no further
// work.
struct Value {
  ValueKind kind = ValueKind::Null;
  std::uint8_t prim = 0;   // PrimitiveTypeEnum of a primitive
  std::int32_t index = 0;  // slot of an array element (arrays keep only their non-null ones)
  std::int64_t bits = 0;   // integer or boolean value; identifier of a reference
};

// Member descriptions of all classes live in one table (Reader::memberMetas_), so that reading
// a class's metadata allocates nothing of its own.
struct MemberMeta {
  std::string_view name;        // points into the input
  std::uint8_t type = kObject;  // BinaryTypeEnum
  std::uint8_t prim = 0;        // PrimitiveTypeEnum of a primitive member
};

// Members are kept as an index and a count rather than a pointer, because memberMetas_ can move
// when another class is added.
struct ClassMeta {
  std::string_view name;    // points into the input
  std::uint32_t first = 0;  // its members in memberMetas_
  std::uint32_t count = 0;
};

enum class ObjectKind : std::uint8_t { Class, PrimitiveArray, RecordArray, String };

struct Object {
  ObjectKind kind = ObjectKind::Class;
  std::uint8_t prim = 0;    // element type of a primitive array
  std::int32_t meta = -1;   // ClassMeta of a class
  std::int32_t length = 0;  // length of an array
  std::uint32_t first = 0;  // members of a class in members_; elements of an Int32 array
                            // in ints_; a text's bytes in the input
  std::uint32_t count = 0;  // number of those
  // Non-null elements of a record array, as a chain through elements_ (index + 1; 0 ends it):
  // elements of nested arrays are read in between, so they cannot be contiguous.
  std::uint32_t head = 0;
  std::uint32_t tail = 0;
  bool definesMeta = false;  // a class record carrying metadata that ClassWithId may name
};

struct Element {
  Value value;
  std::uint32_t next = 0;
};

// An object whose members or elements are still being read. `object` is its index in objects_,
// `next` the position to fill next, and the frame is finished once `next` reaches `count`.
struct Frame {
  std::uint32_t object = 0;
  std::int32_t next = 0;
  std::int32_t count = 0;
  std::int32_t meta;  // class being filled, or -1 for an array
  std::uint8_t elementType = 0;
};

bool ValidPrimitive(std::uint8_t p) {
  // Accepts exactly the codes that Reader::Primitive has a case for; the two have to change
  // together.
  return p >= 1 && p <= 16 && p != 4;
}

// Smallest encoded size of one primitive value.
std::size_t MinPrimitiveSize(std::uint8_t p) {
  // PrimitiveElements divides the remaining bytes by this to refuse impossible lengths, so a value
  // above the true minimum would reject valid arrays.
  switch (p) {
    case 6:
    case 9:
    case 12:
    case 13:
    case 16:
      return 8;
    case 8:
    case 11:
    case 15:
      return 4;
    case 7:
    case 14:
      return 2;
    default:
      return 1;  // Boolean, Byte, SByte, Char (1..4), Decimal (a text)
  }
}

// Copies `in` replacing every byte that does not start a well-formed UTF-8 sequence by U+FFFD,
// so that no later text handling meets malformed input.
std::string CleanUtf8(const std::uint8_t* in, std::size_t n) {
  std::string out;
  out.reserve(n);
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t c = in[i];
    std::size_t len = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    } else if ((c & 0xe0) == 0xc0) {
      len = 2;
      cp = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
      len = 3;
      cp = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
      len = 4;
      cp = c & 0x07;
    }
    // A byte that cannot start a sequence leaves len at 0, and a sequence cut off by the end of
    // the text fails the second test, so the loop below stays inside the input.
    bool ok = len != 0 && i + len <= n;
    for (std::size_t k = 1; ok && k < len; ++k) {
      if ((in[i + k] & 0xc0) != 0x80) ok = false;
      cp = (cp << 6) | (in[i + k] & 0x3f);
    }
    if (ok) {
      // The smallest code point that needs each length. It refuses overlong forms: C0 80 decodes
      // to 0, which is below the 0x80 required of two bytes. The next line also refuses surrogates
      // and values past 10FFFF.
      static constexpr std::uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= kMin[len] && cp <= 0x10ffff && !(cp >= 0xd800 && cp <= 0xdfff);
    }
    if (ok) {
      out.append(reinterpret_cast<const char*>(in + i), len);
      i += len;
    } else {
      out.append("\xef\xbf\xbd");
      // Advances by one byte only, so valid text right behind a bad byte survives: C3 41 becomes
      // U+FFFD followed by A.
      ++i;
    }
  }
  return out;
}

class Reader {
 public:
  // The bytes are borrowed. Class and member names stay views into them, and texts are copied out
  // only when the record is built, so the input must outlive the reader.
  explicit Reader(std::span<const std::uint8_t> bytes) : p_(bytes.data()), n_(bytes.size()) {}

  std::optional<StoredRecord> Run();
  const std::string& error() const { return error_; }

 private:
  // -- bytes
  std::size_t Left() const { return n_ - pos_; }
  bool Fail(std::string_view why) {
    // Keeps the first message, since later failures may only follow from it. The constant false
    // result lets callers fail and return in one statement.
    if (error_.empty()) error_ = std::string(why) + " (at byte " + std::to_string(pos_) + ")";
    return false;
  }
  bool U8(std::uint8_t& v) {
    if (Left() < 1) return Fail("unexpected end of file");
    v = p_[pos_++];
    return true;
  }
  bool I32(std::int32_t& v) {
    if (Left() < 4) return Fail("unexpected end of file");
    v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p_[pos_]) |
                                  static_cast<std::uint32_t>(p_[pos_ + 1]) << 8 |
                                  static_cast<std::uint32_t>(p_[pos_ + 2]) << 16 |
                                  static_cast<std::uint32_t>(p_[pos_ + 3]) << 24);
    pos_ += 4;
    return true;
  }
  bool Skip(std::size_t count) {
    if (Left() < count) return Fail("unexpected end of file");
    pos_ += count;
    return true;
  }
  bool TextLength(std::size_t& len) {
    std::uint32_t value = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t b = 0;
      if (!U8(b)) return false;
      // The fifth byte may add just three bits, which keeps the length within 31 bits. The mask
      // also covers the continuation bit, so the loop ends after five bytes at the latest.
      if (shift == 28 && (b & 0xf8)) return Fail("text length out of range");
      value |= static_cast<std::uint32_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    // Checked before any caller uses the length, so a text view made from it stays inside the
    // input.
    if (value > Left()) return Fail("text longer than the rest of the file");
    len = value;
    return true;
  }
  bool RawText(std::string_view& out) {
    std::size_t len = 0;
    if (!TextLength(len)) return false;
    out = std::string_view(reinterpret_cast<const char*>(p_ + pos_), len);
    pos_ += len;
    return true;
  }
  bool SkipText() {
    std::size_t len = 0;
    return TextLength(len) && Skip(len);
  }
  bool Primitive(std::uint8_t prim, Value& v);

  // -- records
  bool Library();
  bool KnownLibrary();
  bool IsLibrary(std::int32_t id) const {
    for (std::size_t i = 0; i < libraryCount_; ++i) {
      if (fewLibraries_[i] == id) return true;
    }
    return !moreLibraries_.empty() && moreLibraries_.count(id);
  }
  bool NewObject(std::int32_t id, ObjectKind kind, std::uint32_t& index);
  bool ObjectRecord(std::uint8_t type, std::int32_t& id);
  bool ClassRecord(std::uint8_t type, std::int32_t& id);
  bool ArrayRecord(std::uint8_t type, std::int32_t& id);
  bool PrimitiveElements(Object& array);
  bool FillTop();
  bool Parse();

  // -- the record's shape
  const Object* Find(const Value& v, ObjectKind kind) const;
  const Object* Lookup(std::int32_t id) const {
    if (id > 0 && static_cast<std::size_t>(id) < dense_.size()) {
      const std::uint32_t i = dense_[static_cast<std::size_t>(id)];
      // Entries hold the object index plus one, so 0 can mean that no object has this identifier.
      if (i) return &objects_[i - 1];
    }
    auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : &objects_[found->second];
  }
  const Value* Member(const Object& cls, std::string_view name) const;
  const Value* ListMember(const Object& list, bool items);
  bool Slots(const Object& root, const char* name, SaveRecord::IntSlots& out);
  bool IntLists(const Object& root, const char* name, SaveRecord::IntLists& out);
  bool TextLists(const Object& root, const char* name, SaveRecord::TextLists& out);
  const Object* ListArray(const Object& root, const char* name);
  const Object* ListItems(const Object& array, int slot, ObjectKind kind, std::int32_t& size,
                          bool& null);
  bool Scalar(const Object& root, const char* name, std::uint8_t prim, std::int64_t& out);
  bool Spend(std::size_t cost);

  const std::uint8_t* p_;
  std::size_t n_ = 0;
  std::size_t pos_ = 0;
  std::string error_;
  std::int32_t rootId_ = 0;
  std::vector<Object> objects_;
  std::vector<std::uint32_t> dense_;  // object index + 1 by identifier, for small ones
  std::unordered_map<std::int32_t, std::uint32_t> byId_;  // the others
  std::vector<Value> members_;
  std::vector<std::int32_t> ints_;
  std::vector<Element> elements_;
  std::vector<ClassMeta> metas_;
  std::vector<MemberMeta> memberMetas_;
  // Library identifiers: a stream declares one or two, so the first few take no allocation.
  std::int32_t fewLibraries_[4] = {};
  std::size_t libraryCount_ = 0;
  std::unordered_set<std::int32_t> moreLibraries_;
  std::vector<Frame> frames_;
  // Where the last list class seen keeps _items and _size (every list usually shares one).
  std::int32_t listMeta_ = -1;
  std::int32_t itemsAt_ = -1;
  std::int32_t sizeAt_ = -1;
  // Bytes of content the record may still take. Run sets it after parsing and Spend draws it down.
  std::size_t budget_ = 0;
};

bool Reader::Primitive(std::uint8_t prim, Value& v) {
  v.kind = ValueKind::Primitive;
  v.prim = prim;
  // Only booleans, bytes, signed bytes and Int32 values are kept. The other types are stepped over
  // and leave 0 here, which is enough because the record's members use none of them.
  v.bits = 0;
  switch (prim) {
    case kBoolean:
    case 2:
    case 10: {
      std::uint8_t b = 0;
      if (!U8(b)) return false;
      // Type 10 is signed, so the byte FF gives -1 there and 255 for type 2.
      v.bits = prim == 10 ? static_cast<std::int8_t>(b) : b;
      return true;
    }
    case kInt32: {
      std::int32_t i = 0;
      if (!I32(i)) return false;
      v.bits = i;
      return true;
    }
    case 3: {  // Char: one UTF-8 sequence
      std::uint8_t b = 0;
      if (!U8(b)) return false;
      // The first byte tells how many follow: E2 starts a sequence of three, so two more are
      // skipped.
      const std::size_t extra = b < 0x80 ? 0 : (b & 0xe0) == 0xc0 ? 1 : (b & 0xf0) == 0xe0 ? 2 : 3;
      return Skip(extra);
    }
    case 5:  // Decimal, as text
      return SkipText();
    case 7:
    case 14:
      return Skip(2);
    case 11:
    case 15:
      return Skip(4);
    case 6:
    case 9:
    case 12:
    case 13:
    case 16:
      return Skip(8);
    default:
      return Fail("unknown primitive type " + std::to_string(prim));
  }
}

bool Reader::Library() {
  std::int32_t id = 0;
  if (!I32(id) || !SkipText()) return false;
  // The text is skipped before this test because it belongs to the library record; the name itself
  // is not examined.
  if (IsLibrary(id)) return Fail("library " + std::to_string(id) + " declared twice");
  if (libraryCount_ < std::size(fewLibraries_)) {
    fewLibraries_[libraryCount_++] = id;
  } else {
    moreLibraries_.insert(id);
  }
  return true;
}

bool Reader::KnownLibrary() {
  std::int32_t id = 0;
  if (!I32(id)) return false;
  if (!IsLibrary(id)) {
    return Fail("library " + std::to_string(id) + " used before it is declared");
  }
  return true;
}

bool Reader::NewObject(std::int32_t id, ObjectKind kind, std::uint32_t& index) {
  // 0 is refused because the format's references need a real identifier to lead to.
  if (id == 0) return Fail("object identifier 0");
  index = static_cast<std::uint32_t>(objects_.size());
  // Identifiers are usually small and dense; the table for them never outgrows the file.
  if (id > 0 && static_cast<std::size_t>(id) <= std::max<std::size_t>(n_, 64)) {
    if (dense_.size() <= static_cast<std::size_t>(id)) {
      // At least doubling the table keeps the total cost linear when identifiers arrive one after
      // another.
      dense_.resize(std::max<std::size_t>(static_cast<std::size_t>(id) + 1, 2 * dense_.size()));
    }
    if (dense_[static_cast<std::size_t>(id)]) {
      return Fail("object " + std::to_string(id) + " defined twice");
    }
    // Larger and negative identifiers go to the hash map instead, so one huge number cannot force
    // a huge table. In a file of 5000 bytes, identifier 5000 still lands here and 5001 goes to the
    // map.
    dense_[static_cast<std::size_t>(id)] = index + 1;
  } else if (!byId_.emplace(id, index).second) {
    return Fail("object " + std::to_string(id) + " defined twice");
  }
  // This may move objects_, so a pointer or reference to an object taken before the call must not
  // be used after it.
  objects_.emplace_back();
  objects_.back().kind = kind;
  return true;
}

bool Reader::ClassRecord(std::uint8_t type, std::int32_t& id) {
  std::int32_t metaIndex = 0;
  bool definesMeta = false;
  if (type == kClassWithId) {
    std::int32_t metaId = 0;
    if (!I32(id) || !I32(metaId)) return false;
    const Object* owner = Lookup(metaId);
    // The named object must carry metadata of its own; one that borrowed its class from another
    // object does not qualify.
    if (!owner || !owner->definesMeta) {
      return Fail("class of object " + std::to_string(id) + " refers to unknown metadata " +
                  std::to_string(metaId));
    }
    // Copied out now, because NewObject below may move the object that `owner` points at.
    metaIndex = owner->meta;
  } else {
    ClassMeta meta;
    std::int32_t count = 0;
    if (!I32(id) || !RawText(meta.name) || !I32(count)) return false;
    // Every member takes at least one byte of the file: a longer list is damage.
    if (count < 0 || static_cast<std::size_t>(count) > Left()) {
      return Fail("member count " + std::to_string(count) + " out of range");
    }
    meta.first = static_cast<std::uint32_t>(memberMetas_.size());
    meta.count = static_cast<std::uint32_t>(count);
    memberMetas_.resize(memberMetas_.size() + static_cast<std::size_t>(count));
    // The pointer stays good through the loops below, since nothing adds to memberMetas_ until
    // this class is finished.
    MemberMeta* members = memberMetas_.data() + meta.first;
    for (std::size_t m = 0; m < meta.count; ++m) {
      if (!RawText(members[m].name)) return false;
    }
    // Records without type information leave every member at the default kObject, so FillTop reads
    // each of their values as a record of its own.
    if (type == kSystemClassWithMembersAndTypes || type == kClassWithMembersAndTypes) {
      for (std::size_t m = 0; m < meta.count; ++m) {
        std::uint8_t& t = members[m].type;
        if (!U8(t)) return false;
        if (t > kPrimitiveArray) return Fail("unknown member type " + std::to_string(t));
      }
      // A second loop is needed because the stream gives all type codes first and only then the
      // extra information of the members that have any.
      for (std::size_t m = 0; m < meta.count; ++m) {
        switch (members[m].type) {
          case kPrimitive:
          case kPrimitiveArray:
            if (!U8(members[m].prim)) return false;
            if (!ValidPrimitive(members[m].prim)) {
              return Fail("unknown primitive type " + std::to_string(members[m].prim));
            }
            break;
          case kSystemClass:
            if (!SkipText()) return false;
            break;
          case kClass:
            if (!SkipText() || !KnownLibrary()) return false;
            break;
          default:
            break;
        }
      }
    }
    if (type == kClassWithMembers || type == kClassWithMembersAndTypes) {
      if (!KnownLibrary()) return false;
    }
    metaIndex = static_cast<std::int32_t>(metas_.size());
    metas_.push_back(meta);
    definesMeta = true;
  }
  std::uint32_t index = 0;
  // The object is registered before its members are read, so an object nested inside it can
  // already name it as the owner of its metadata.
  if (!NewObject(id, ObjectKind::Class, index)) return false;
  const auto count = static_cast<std::int32_t>(metas_[static_cast<std::size_t>(metaIndex)].count);
  if (static_cast<std::size_t>(count) > Left()) return Fail("class longer than the file");
  // Each member of each class takes a byte of its own, so all of them together never outnumber
  // the file's bytes; without this, classes nested in the first member of one another could
  // each claim the rest of the file and multiply the memory taken.
  if (members_.size() + static_cast<std::size_t>(count) > n_) {
    return Fail("classes with more members than the file has bytes");
  }
  Object& object = objects_[index];
  object.meta = metaIndex;
  object.definesMeta = definesMeta;
  object.first = static_cast<std::uint32_t>(members_.size());
  object.count = static_cast<std::uint32_t>(count);
  // The new slots start as nulls and FillTop overwrites them one at a time. Reserving them
  // together keeps a class's members contiguous even when nested classes add their own in between.
  members_.resize(members_.size() + static_cast<std::size_t>(count));
  // A class without members needs no frame; it is complete already.
  if (count > 0) frames_.push_back({index, 0, count, metaIndex, 0});
  return true;
}

bool Reader::PrimitiveElements(Object& array) {
  const auto length = static_cast<std::size_t>(array.length);
  // Dividing the bytes left avoids the overflow a multiplication could have: with 40 bytes left,
  // an Int32 array may have 10 elements at most.
  if (length > Left() / MinPrimitiveSize(array.prim)) return Fail("array longer than the file");
  if (array.prim == kInt32) {
    array.first = static_cast<std::uint32_t>(ints_.size());
    array.count = static_cast<std::uint32_t>(length);
    ints_.resize(ints_.size() + length);
    // The result can be ignored because the length test above has made sure that all these bytes
    // exist.
    for (std::size_t i = 0; i < length; ++i) I32(ints_[array.first + i]);
    return true;
  }
  Value ignored;
  // Values of other types are read only to move past them; the object keeps its length but no
  // elements.
  for (std::size_t i = 0; i < length; ++i) {
    if (!Primitive(array.prim, ignored)) return false;
  }
  return true;
}

bool Reader::ArrayRecord(std::uint8_t type, std::int32_t& id) {
  std::int32_t length = 0;
  std::uint8_t elementType = kObject;
  std::uint8_t prim = 0;
  if (type == kBinaryArray) {
    std::uint8_t shape = 0;
    std::int32_t rank = 0;
    if (!I32(id) || !U8(shape) || !I32(rank)) return false;
    // Only shape 0 with one dimension is read, so no lower bounds or further lengths have to be
    // handled.
    if (shape != 0 || rank != 1) {
      return Fail("array " + std::to_string(id) + " is not single-dimensional");
    }
    if (!I32(length) || !U8(elementType)) return false;
    // The element type decides what extra information follows. For kPrimitiveArray the primitive
    // code describes the inner arrays, and the array itself still holds records.
    switch (elementType) {
      case kPrimitive:
      case kPrimitiveArray:
        if (!U8(prim)) return false;
        if (!ValidPrimitive(prim)) return Fail("unknown primitive type " + std::to_string(prim));
        break;
      case kSystemClass:
        if (!SkipText()) return false;
        break;
      case kClass:
        if (!SkipText() || !KnownLibrary()) return false;
        break;
      default:
        if (elementType > kPrimitiveArray) {
          return Fail("unknown element type " + std::to_string(elementType));
        }
    }
  } else {
    if (!I32(id) || !I32(length)) return false;
    if (type == kArraySinglePrimitive) {
      elementType = kPrimitive;
      if (!U8(prim)) return false;
      if (!ValidPrimitive(prim)) return Fail("unknown primitive type " + std::to_string(prim));
    } else {
      elementType = type == kArraySingleString ? kString : kObject;
    }
  }
  if (length < 0) return Fail("negative array length");
  std::uint32_t index = 0;
  const bool primitive = elementType == kPrimitive;
  if (!NewObject(id, primitive ? ObjectKind::PrimitiveArray : ObjectKind::RecordArray, index)) {
    return false;
  }
  // The reference remains valid because neither PrimitiveElements nor the push of a frame adds an
  // object.
  Object& array = objects_[index];
  array.length = length;
  array.prim = prim;
  if (primitive) return PrimitiveElements(array);
  // Record elements are stored only when not null, so a long run of nulls costs nothing.
  if (length > 0) frames_.push_back({index, 0, length, -1, elementType});
  return true;
}

bool Reader::ObjectRecord(std::uint8_t type, std::int32_t& id) {
  switch (type) {
    case kClassWithId:
    case kSystemClassWithMembers:
    case kClassWithMembers:
    case kSystemClassWithMembersAndTypes:
    case kClassWithMembersAndTypes:
      return ClassRecord(type, id);
    case kBinaryArray:
    case kArraySinglePrimitive:
    case kArraySingleObject:
    case kArraySingleString:
      return ArrayRecord(type, id);
    case kObjectString: {
      std::size_t len = 0;
      std::uint32_t index = 0;
      if (!I32(id) || !TextLength(len) || !NewObject(id, ObjectKind::String, index)) return false;
      // TextLength has left pos_ at the first byte of the text, so the offset and length are all
      // that is stored. Cleaning waits until the text is used.
      objects_[index].first = static_cast<std::uint32_t>(pos_);
      objects_[index].count = static_cast<std::uint32_t>(len);
      pos_ += len;
      return true;
    }
    default:
      return Fail("record type " + std::to_string(type) + " not allowed here");
  }
}

// Reads the next value of the innermost unfinished object.
bool Reader::FillTop() {
  // Reading a nested object can push onto frames_ and move it, so this function works on a copy
  // and remembers the index for the final update.
  const std::size_t frameIndex = frames_.size() - 1;
  const Frame f = frames_.back();
  const bool isClass = f.meta >= 0;
  std::uint8_t binaryType = f.elementType;
  std::uint8_t prim = 0;
  if (isClass) {
    const ClassMeta& meta = metas_[static_cast<std::size_t>(f.meta)];
    const MemberMeta& member = memberMetas_[meta.first + static_cast<std::size_t>(f.next)];
    binaryType = member.type;
    prim = member.prim;
  }
  Value v;
  v.index = f.next;
  std::int32_t advance = 1;
  // A primitive class member is written as its bare value with no record type in front. Array
  // frames do not take this branch, since primitive arrays are read by PrimitiveElements.
  if (binaryType == kPrimitive) {
    if (!Primitive(prim, v)) return false;
  } else {
    std::uint8_t type = 0;
    if (!U8(type)) return false;
    // Library declarations may stand before a nested object. They fill no slot, so they are taken
    // in until another kind of record appears.
    while (type == kLibrary) {
      if (!Library() || !U8(type)) return false;
    }
    switch (type) {
      case kMemberReference: {
        std::int32_t id = 0;
        if (!I32(id)) return false;
        v.kind = ValueKind::Reference;
        v.bits = id;
        break;
      }
      case kObjectNull:
        break;
      case kNullMultiple256:
      case kNullMultiple: {
        if (isClass) return Fail("null run inside a class");
        std::int32_t count = 0;
        if (type == kNullMultiple256) {
          std::uint8_t b = 0;
          if (!U8(b)) return false;
          count = b;
        } else if (!I32(count)) {
          return false;
        }
        // An unfinished frame has at least one slot left. With 7 elements and 5 already read, a
        // run of 2 is accepted and one of 3 is refused.
        if (count < 1 || count > f.count - f.next) return Fail("null run past the array's end");
        advance = count;
        break;
      }
      case kMemberPrimitiveTyped: {
        std::uint8_t p = 0;
        if (!U8(p)) return false;
        if (!ValidPrimitive(p)) return Fail("unknown primitive type " + std::to_string(p));
        if (!Primitive(p, v)) return false;
        break;
      }
      default: {
        // An object written in place; it may open a frame of its own above this one.
        std::int32_t id = 0;
        if (!ObjectRecord(type, id)) return false;
        v.kind = ValueKind::Reference;
        v.bits = id;
      }
    }
  }
  // Looked up after the value is read, because ObjectRecord may have moved objects_.
  Object& owner = objects_[f.object];
  if (isClass) {
    members_[owner.first + static_cast<std::size_t>(f.next)] = v;
  } else if (v.kind != ValueKind::Null) {
    // Nulls leave no element; v.index records the slot, so the gaps can still be recognised later.
    // Links are index plus one, with 0 ending the chain.
    elements_.push_back({v, 0});
    const auto added = static_cast<std::uint32_t>(elements_.size());
    if (owner.tail) {
      elements_[owner.tail - 1].next = added;
    } else {
      owner.head = added;
    }
    owner.tail = added;
  }
  // Updates the owner's frame, which need not be the top one any more. The slot counts as filled
  // even while a nested object above it is still being read, since it only holds a reference to
  // that object.
  frames_[frameIndex].next += advance;
  return true;
}

bool Reader::Parse() {
  std::uint8_t type = 0;
  std::int32_t headerId = 0, major = 0, minor = 0;
  if (!U8(type)) return false;
  if (type != kHeader) return Fail("not a serialization stream");
  if (!I32(rootId_) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
  if (major != 1 || minor != 0) return Fail("unsupported format version");
  for (;;) {
    // Unfinished objects come first: the next bytes belong to the innermost one, and a new
    // top-level record can start only when the stack is empty.
    if (!frames_.empty()) {
      if (frames_.back().next >= frames_.back().count) {
        frames_.pop_back();
      } else if (!FillTop()) {
        return false;
      }
      continue;
    }
    if (Left() == 0) return Fail("stream ends without MessageEnd");
    // Cannot fail, as at least one byte is left.
    U8(type);
    if (type == kMessageEnd) return true;  // whatever follows is not ours to read
    if (type == kLibrary) {
      if (!Library()) return false;
      continue;
    }
    std::int32_t id = 0;
    if (!ObjectRecord(type, id)) return false;
  }
}

// ------------------------------------------------------------------- the record's shape

const Object* Reader::Find(const Value& v, ObjectKind kind) const {
  if (v.kind != ValueKind::Reference) return nullptr;
  // Object pointers can be held from here on, since objects_ no longer grows once Parse has
  // returned. A missing object and one of another kind both give nullptr, and the callers report
  // the error.
  const Object* o = Lookup(static_cast<std::int32_t>(v.bits));
  return o && o->kind == kind ? o : nullptr;
}

const Value* Reader::Member(const Object& cls, std::string_view name) const {
  const ClassMeta& meta = metas_[static_cast<std::size_t>(cls.meta)];
  // Members are matched by name, not by position, so a stream may declare them in another order or
  // have extra ones.
  for (std::size_t m = 0; m < meta.count; ++m) {
    if (memberMetas_[meta.first + m].name == name) return &members_[cls.first + m];
  }
  return nullptr;
}

// Member(list, "_items") or Member(list, "_size"), remembering where the list's class keeps them.
const Value* Reader::ListMember(const Object& list, bool items) {
  // The positions belong to the class, so they are searched again only when a list with different
  // metadata comes up.
  if (list.meta != listMeta_) {
    listMeta_ = list.meta;
    itemsAt_ = sizeAt_ = -1;
    const ClassMeta& meta = metas_[static_cast<std::size_t>(list.meta)];
    for (std::size_t m = meta.count; m-- > 0;) {  // the first of equal names counts
      const std::string_view name = memberMetas_[meta.first + m].name;
      if (name == "_items") itemsAt_ = static_cast<std::int32_t>(m);
      if (name == "_size") sizeAt_ = static_cast<std::int32_t>(m);
    }
  }
  const std::int32_t at = items ? itemsAt_ : sizeAt_;
  // The position is relative to the class; list.first moves it to this list's own members.
  return at < 0 ? nullptr : &members_[list.first + static_cast<std::size_t>(at)];
}

bool Reader::Spend(std::size_t cost) {
  // Shared references could otherwise blow a small file up into a huge record.
  if (cost > budget_) return Fail("record repeats its content beyond any real save file");
  budget_ -= cost;
  return true;
}

bool Reader::Slots(const Object& root, const char* name, SaveRecord::IntSlots& out) {
  const Value* v = Member(root, name);
  if (!v) return Fail(std::string("member ") + name + " missing");
  const Object* a = Find(*v, ObjectKind::PrimitiveArray);
  if (!a || a->prim != kInt32) return Fail(std::string(name) + " is not an integer array");
  // The exact count is needed because the copy below fills every slot of `out`.
  if (a->count != out.size()) return Fail(std::string(name) + " does not have 7 slots");
  std::copy_n(ints_.begin() + a->first, out.size(), out.begin());
  return true;
}

const Object* Reader::ListArray(const Object& root, const char* name) {
  const Value* v = Member(root, name);
  if (!v) {
    Fail(std::string("member ") + name + " missing");
    return nullptr;
  }
  const Object* a = Find(*v, ObjectKind::RecordArray);
  if (!a) {
    Fail(std::string(name) + " is not an array of lists");
    return nullptr;
  }
  if (a->length != SaveRecord::kLanguages) {
    Fail(std::string(name) + " does not have 7 slots");
    return nullptr;
  }
  return a;
}

// The storage array of the list in `slot`, and its element count. A null slot reads as an empty
// list (`null` set, nullptr returned without an error).
const Object* Reader::ListItems(const Object& array, int slot, ObjectKind kind, std::int32_t& size,
                                bool& null) {
  null = false;
  const Value* element = nullptr;
  for (std::uint32_t e = array.head; e; e = elements_[e - 1].next) {
    const Value& v = elements_[e - 1].value;
    if (v.index == slot) element = &v;
  }
  // Nulls were not stored, so finding no element with this index means that the slot was null.
  if (!element) {
    null = true;
    return nullptr;
  }
  const Object* list = Find(*element, ObjectKind::Class);
  const Value* items = list ? ListMember(*list, true) : nullptr;
  const Value* count = list ? ListMember(*list, false) : nullptr;
  // Also covers a reference that leads to no class object, because both pointers are null then.
  if (!items || !count) {
    Fail("slot " + std::to_string(slot) + " does not hold a list");
    return nullptr;
  }
  const Object* storage = Find(*items, kind);
  if (!storage || (kind == ObjectKind::PrimitiveArray && storage->prim != kInt32)) {
    Fail("list storage of slot " + std::to_string(slot) + " has the wrong type");
    return nullptr;
  }
  // The size may be below the length of the storage, which then has unused room at its end: a size
  // of 5 over 8 stored values reads the first 5.
  if (count->kind != ValueKind::Primitive || count->prim != kInt32 || count->bits < 0 ||
      count->bits > storage->length) {
    Fail("list size of slot " + std::to_string(slot) + " out of range");
    return nullptr;
  }
  size = static_cast<std::int32_t>(count->bits);
  return storage;
}

bool Reader::IntLists(const Object& root, const char* name, SaveRecord::IntLists& out) {
  const Object* array = ListArray(root, name);
  if (!array) return false;
  for (int slot = 0; slot < SaveRecord::kLanguages; ++slot) {
    std::int32_t size = 0;
    bool null;
    const Object* storage = ListItems(*array, slot, ObjectKind::PrimitiveArray, size, null);
    // Must be tested before the pointer, since a null slot and a failure both return nullptr. The
    // slot's list simply stays empty.
    if (null) continue;
    if (!storage) return false;
    // Charged before copying and once per list, so several lists sharing one storage array each
    // pay for their own copy.
    if (!Spend(static_cast<std::size_t>(size) * 4)) return false;
    const auto from = ints_.begin() + storage->first;
    out[slot].assign(from, from + size);
  }
  return true;
}

bool Reader::TextLists(const Object& root, const char* name, SaveRecord::TextLists& out) {
  const Object* array = ListArray(root, name);
  if (!array) return false;
  for (int slot = 0; slot < SaveRecord::kLanguages; ++slot) {
    std::int32_t size = 0;
    bool null;
    const Object* storage = ListItems(*array, slot, ObjectKind::RecordArray, size, null);
    if (null) continue;
    if (!storage) return false;
    std::size_t texts = 0;
    // The chain is in ascending slot order, so the first index at or past `size` ends the count.
    // Counting first lets the vector reserve exactly the texts that will be added.
    for (std::uint32_t e = storage->head; e && elements_[e - 1].value.index < size;
         e = elements_[e - 1].next) {
      ++texts;
    }
    out[slot].reserve(out[slot].size() + texts);
    for (std::uint32_t e = storage->head; e; e = elements_[e - 1].next) {
      const Value& v = elements_[e - 1].value;
      if (v.index >= size) break;
      const Object* text = Find(v, ObjectKind::String);
      if (!text) return Fail(std::string(name) + " holds something other than a text");
      // The extra 32 makes even an empty text cost something, so repeating empty texts uses up the
      // budget as well.
      if (!Spend(text->count + 32)) return false;
      // A null text carries nothing for the game: dropped.
      out[slot].push_back(CleanUtf8(p_ + text->first, text->count));
    }
  }
  return true;
}

bool Reader::Scalar(const Object& root, const char* name, std::uint8_t prim, std::int64_t& out) {
  const Value* v = Member(root, name);
  if (!v) return Fail(std::string("member ") + name + " missing");
  // The type must match exactly; an Int32 is not accepted where a boolean is expected.
  if (v->kind != ValueKind::Primitive || v->prim != prim) {
    return Fail(std::string(name) + " has the wrong type");
  }
  out = v->bits;
  return true;
}

std::optional<StoredRecord> Reader::Run() {
  if (n_ > kMaxInputBytes) {
    Fail("file too large for a save file");
    return std::nullopt;
  }
  // Sized for our own files at once (a few kilobytes); every object takes at least 6 bytes.
  const std::size_t room = std::min<std::size_t>(n_, 16384);
  objects_.reserve(room / 6 + 8);
  dense_.reserve(room / 6 + 8);
  frames_.reserve(8);
  metas_.reserve(4);
  memberMetas_.reserve(32);
  members_.reserve(room / 16 + 16);
  elements_.reserve(room / 16 + 16);
  ints_.reserve(room / 16 + 16);
  if (!Parse()) return std::nullopt;
  const Object* found = Lookup(rootId_);
  if (!found) {
    Fail("root object " + std::to_string(rootId_) + " missing");
    return std::nullopt;
  }
  const Object& root = *found;
  if (root.kind != ObjectKind::Class ||
      metas_[static_cast<std::size_t>(root.meta)].name != kRootName) {
    Fail("root object is not a SavesValuesData");
    return std::nullopt;
  }
  // Scales with the input but leaves small files plenty of room: 1000 bytes allow 16000 + 65536 =
  // 81536.
  budget_ = 16 * n_ + 65536;
  StoredRecord d;
  std::int64_t language = 0, tileSize = 0, soundOn = 0, rated = 0, coins = 0;
  // The members are read in the order of kMemberNames, and the first failure stops the chain, so
  // the error names the first member that is wrong.
  if (!Slots(root, kMemberNames[0], d.completedLevels) ||
      !Slots(root, kMemberNames[1], d.wordSet) ||
      !IntLists(root, kMemberNames[2], d.smallHintWords) ||
      !IntLists(root, kMemberNames[3], d.solvedWords) ||
      !IntLists(root, kMemberNames[4], d.revealedWords) ||
      !IntLists(root, kMemberNames[5], d.smallHintReach) ||
      !TextLists(root, kMemberNames[6], d.decoys) ||
      !Scalar(root, kMemberNames[7], kInt32, language) ||
      !Scalar(root, kMemberNames[8], kInt32, tileSize) ||
      !Scalar(root, kMemberNames[9], kBoolean, soundOn) ||
      !Scalar(root, kMemberNames[10], kBoolean, rated) ||
      !Scalar(root, kMemberNames[11], kInt32, coins)) {
    return std::nullopt;
  }
  // The narrowing loses nothing, because Scalar accepted the value as an Int32.
  d.language = static_cast<std::int32_t>(language);
  d.tileSize = static_cast<std::int32_t>(tileSize);
  d.soundOn = soundOn != 0;
  d.rated = rated != 0;
  d.coins = static_cast<std::int32_t>(coins);
  return d;
}

// ------------------------------------------------------------ our own layout, read directly
// Nearly every file read is one this program wrote. Reading it where the writer puts each value
// needs no object table; the record found is returned only when encoding it again gives the
// input byte for byte, so it is the record the full reader returns for that input, and anything
// else (another writer's layout, damage, a file past its budget) goes to the full reader.

class OwnLayoutReader {
 public:
  explicit OwnLayoutReader(std::span<const std::uint8_t> bytes)
      : p_(bytes.data()), n_(bytes.size()) {}

  std::optional<StoredRecord> Run();

 private:
  std::size_t Left() const { return n_ - pos_; }
  bool Skip(std::size_t count) {
    if (Left() < count) return false;
    pos_ += count;
    return true;
  }
  bool U8(std::uint8_t& v) {
    if (Left() < 1) return false;
    v = p_[pos_++];
    return true;
  }
  bool Expect(std::uint8_t v) {
    std::uint8_t b = 0;
    return U8(b) && b == v;
  }
  // Does no bounds check; callers must know that four bytes are there.
  std::int32_t At(std::size_t at) const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p_[at]) |
                                     static_cast<std::uint32_t>(p_[at + 1]) << 8 |
                                     static_cast<std::uint32_t>(p_[at + 2]) << 16 |
                                     static_cast<std::uint32_t>(p_[at + 3]) << 24);
  }
  bool I32(std::int32_t& v) {
    if (Left() < 4) return false;
    v = At(pos_);
    pos_ += 4;
    return true;
  }
  bool Text(std::string_view& out) {
    std::uint32_t len = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t b = 0;
      if (!U8(b) || (shift == 28 && (b & 0xf8))) return false;
      len |= static_cast<std::uint32_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    if (len > Left()) return false;
    out = std::string_view(reinterpret_cast<const char*>(p_ + pos_), len);
    pos_ += len;
    return true;
  }
  bool Storages();
  bool Spend(std::size_t cost) {
    if (cost > budget_) return false;
    budget_ -= cost;
    return true;
  }

  // `storage` is the identifier the list refers to, not an index; Run subtracts kFirstStorage
  // before using it.
  struct List {
    std::int32_t storage = 0;
    std::int32_t size = 0;
  };
  struct Storage {
    bool texts = false;
    std::int32_t length = 0;
    std::size_t first = 0;  // integers: their offset in the input; texts: in elements_
  };

  const std::uint8_t* p_;
  std::size_t n_;
  std::size_t pos_ = 0;
  std::size_t budget_ = 0;
  List lists_[kLists];
  // One per list is enough, as the writer gives a list at most one storage array; Storages refuses
  // any more.
  Storage storages_[kLists];
  std::int32_t storageCount_ = 0;
  std::vector<std::string_view> texts_;  // by identifier, from the first text's
  std::vector<std::uint32_t> elements_;  // the texts' indices in texts_, storage after storage
};

// The storage arrays, in identifier order from kFirstStorage, then the texts' identifiers.
bool OwnLayoutReader::Storages() {
  std::int32_t lastStorage = kFirstStorage - 1;
  // The writer numbers texts right after the last storage array, and the lists name all of those
  // arrays. The highest identifier they mention therefore tells where the texts begin before any
  // array is read.
  for (const List& list : lists_) lastStorage = std::max(lastStorage, list.storage);
  const std::int32_t firstText = lastStorage + 1;
  for (;;) {
    std::uint8_t type = 0;
    std::int32_t id = 0;
    std::int32_t length = 0;
    if (!U8(type)) return false;
    // The end marker must be the last byte, unlike in Reader::Parse, which ignores what follows
    // it.
    if (type == kMessageEnd) return Left() == 0;
    // The count is tested before storages_ is written to, and the identifiers must follow one
    // another without gaps, so index and identifier stay tied together.
    if (storageCount_ == kLists || !I32(id) || id != kFirstStorage + storageCount_ ||
        !I32(length) || length < 0) {
      return false;
    }
    Storage& s = storages_[storageCount_++];
    s.length = length;
    if (type == kArraySinglePrimitive) {
      if (!Expect(kInt32) || static_cast<std::size_t>(length) > Left() / 4) return false;
      // Only the offset is kept; Run copies the integers once for each list that uses them.
      s.first = pos_;
      pos_ += 4 * static_cast<std::size_t>(length);
      continue;
    }
    // Every element is a text or a reference to one: five bytes at least.
    if (type != kArraySingleString || static_cast<std::size_t>(length) > Left() / 5) return false;
    s.texts = true;
    s.first = elements_.size();
    for (std::int32_t i = 0; i < length; ++i) {
      std::uint8_t element = 0;
      if (!U8(element) || !I32(id)) return false;
      // Computed in 64 bits so that a large negative identifier cannot overflow the subtraction.
      const std::int64_t index = static_cast<std::int64_t>(id) - firstText;
      if (element == kObjectString) {
        std::string_view text;
        // A new text must carry the next identifier in sequence. The branch below lets a reference
        // lead only to a text already read, so each index stored in elements_ is valid.
        if (index != static_cast<std::int64_t>(texts_.size()) || !Text(text)) return false;
        texts_.push_back(text);
      } else if (element != kMemberReference || index < 0 ||
                 index >= static_cast<std::int64_t>(texts_.size())) {
        return false;
      }
      elements_.push_back(static_cast<std::uint32_t>(index));
    }
  }
}

std::optional<StoredRecord> OwnLayoutReader::Run() {
  const FixedParts& fixed = Fixed();
  // The head is skipped without being looked at. This and the other skipped parts are verified by
  // the comparison at the end.
  if (n_ > kMaxInputBytes || !Skip(fixed.head)) return std::nullopt;
  StoredRecord d;
  std::uint8_t sound = 0, rate = 0;
  if (!I32(d.language) || !I32(d.tileSize) || !U8(sound) || !U8(rate) || !I32(d.coins)) {
    return std::nullopt;
  }
  d.soundOn = sound != 0;
  d.rated = rate != 0;
  for (auto* slots : {&d.completedLevels, &d.wordSet}) {
    // The 10 bytes are the array's record type, identifier, length and element type. With the room
    // for all slots tested here, the I32 calls below cannot fail.
    if (!Skip(10) || Left() < 4 * slots->size()) return std::nullopt;
    for (std::int32_t& v : *slots) I32(v);
  }
  if (!Skip(fixed.listArrays)) return std::nullopt;
  for (int k = 0; k < kLists; ++k) {
    // The first list of each type carries full class metadata; the other lists have a 9-byte
    // ClassWithId record. With seven languages these two are k = 0 and k = 28.
    const std::size_t head = k == 0                            ? fixed.intListClass
                             : k == 4 * SaveRecord::kLanguages ? fixed.textListClass
                                                               : 9;
    // The four bytes skipped at the end are the version, which the final comparison requires to
    // equal the size.
    if (!Skip(head) || !Expect(kMemberReference) || !I32(lists_[k].storage) ||
        !I32(lists_[k].size) || !Skip(4)) {
      return std::nullopt;
    }
  }
  texts_.reserve(32);
  elements_.reserve(32);
  if (!Storages()) return std::nullopt;

  // The same budget as the full reader's, so that both reject the same files.
  budget_ = 16 * n_ + 65536;
  SaveRecord::IntLists* intLists[4] = {&d.smallHintWords, &d.solvedWords, &d.revealedWords,
                                       &d.smallHintReach};
  for (int k = 0; k < kLists; ++k) {
    const List& list = lists_[k];
    const std::int32_t at = list.storage - kFirstStorage;
    // Rejects references that lead outside the arrays just read, before the index is used.
    if (at < 0 || at >= storageCount_) return std::nullopt;
    const Storage& s = storages_[at];
    const bool texts = k >= 4 * SaveRecord::kLanguages;
    // The list's position decides its type, so its storage must hold the same kind. The size limit
    // keeps the reads below inside that storage.
    if (s.texts != texts || list.size < 0 || list.size > s.length) return std::nullopt;
    const auto size = static_cast<std::size_t>(list.size);
    const int slot = k % SaveRecord::kLanguages;
    if (!texts) {
      if (!Spend(4 * size)) return std::nullopt;
      // With seven languages, list 16 belongs to array 16 / 7 = 2, the revealed words, and to slot
      // 16 % 7 = 2.
      auto& out = (*intLists[k / SaveRecord::kLanguages])[slot];
      out.resize(size);
      for (std::size_t i = 0; i < size; ++i) out[i] = At(s.first + 4 * i);
      continue;
    }
    auto& out = d.decoys[slot];
    out.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
      const std::string_view text = texts_[elements_[s.first + i]];
      if (!Spend(text.size() + 32)) return std::nullopt;
      out.push_back(CleanUtf8(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
  }

  // Encodes the record again against the input, which tests all the bytes that were skipped above.
  // It also turns away a text that CleanUtf8 had to change, since the cleaned text no longer
  // matches; the full reader then decodes such a file.
  if (!WriteRecord(d, Checker(std::span(p_, n_))).Same()) return std::nullopt;
  return d;
}

}  // namespace

namespace detail {

std::optional<StoredRecord> DecodeAnyLayout(std::span<const std::uint8_t> bytes,
                                            std::string* error) {
  Reader reader(bytes);
  auto result = reader.Run();
  // `error` is written only on failure and may be null; after a success it keeps its earlier
  // content.
  if (!result && error) *error = reader.error();
  return result;
}

std::optional<StoredRecord> DecodeOwnLayout(std::span<const std::uint8_t> bytes) {
  return OwnLayoutReader(bytes).Run();
}

}  // namespace detail

std::optional<StoredRecord> Decode(std::span<const std::uint8_t> bytes, std::string* error) {
  // A failure here is not reported, because it may only mean that the file has another layout. The
  // full reader then starts again from the first byte and supplies the error message if it fails
  // as well.
  if (auto own = detail::DecodeOwnLayout(bytes)) return own;
  return detail::DecodeAnyLayout(bytes, error);
}

}  // namespace nrbf
