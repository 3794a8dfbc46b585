// The save file codec: our layout, round trips, layouts other writers may produce, and damage.
#include "saved-state/Nrbf.h"

#include <gtest/gtest.h>

#include <functional>

#include "SaveTestSupport.h"

using savetest::Bytes;

namespace {

StoredRecord Played() {
  StoredRecord d;
  d.completedLevels = {3, 0, 7, 0, 0, 1, 20};
  d.wordSet = {2, 0, 4, 0, 0, 1, 0};
  d.solvedWords[0] = {0, 2, 1};
  d.solvedWords[2] = {5};
  d.smallHintWords[0] = {3, 4};
  d.smallHintReach[0] = {1, 2};
  d.revealedWords[0] = {4, 4};
  d.decoys[0] = {"ab", "c", "ab", ""};
  d.decoys[2] = {"при", "вет", "ab"};
  d.decoys[1] = {"é", "\"q\\"};
  d.language = 2;
  d.tileSize = 1;
  d.soundOn = false;
  d.rated = true;
  d.coins = 12345;
  return d;
}

std::int32_t ReadI32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                   static_cast<std::uint32_t>(b[at + 3]) << 24);
}

TEST(NrbfWriter, FreshRecordHasTheDocumentedLayout) {
  const auto b = nrbf::Encode(StoredRecord());
  ASSERT_GT(b.size(), 20u);
  // Header: root 1, header -1, version 1.0.
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(ReadI32(b, 1), 1);
  EXPECT_EQ(ReadI32(b, 5), -1);
  EXPECT_EQ(ReadI32(b, 9), 1);
  EXPECT_EQ(ReadI32(b, 13), 0);
  // Library 2 names the declaring module.
  EXPECT_EQ(b[17], 12);
  EXPECT_EQ(ReadI32(b, 18), 2);
  const std::string lib(b.begin() + 23, b.begin() + 23 + b[22]);
  EXPECT_EQ(lib, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  EXPECT_EQ(b[23 + b[22]], 5);  // then the root class record
  EXPECT_EQ(b.back(), 11);
  // All 28 empty integer lists share one storage array, the 7 text lists another: 2 arrays.
  int intArrays = 0, textArrays = 0;
  for (std::size_t i = 0; i + 9 < b.size(); ++i) {
    if (b[i] == 15 && ReadI32(b, i + 1) >= 45 && ReadI32(b, i + 5) == 0 && b[i + 9] == 8)
      ++intArrays;
    if (b[i] == 17 && ReadI32(b, i + 1) >= 45 && ReadI32(b, i + 5) == 0) ++textArrays;
  }
  EXPECT_EQ(intArrays, 1);
  EXPECT_EQ(textArrays, 1);
}

TEST(NrbfCodec, RoundTrips) {
  for (const StoredRecord& d : {StoredRecord(), Played()}) {
    std::string error;
    auto back = nrbf::Decode(nrbf::Encode(d), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, d);
  }
}

TEST(NrbfCodec, FreshRecordDecodesToTheDefaults) {
  auto d = nrbf::Decode(nrbf::Encode(StoredRecord()));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->coins, 180);
  EXPECT_EQ(d->language, -1);
  EXPECT_EQ(d->tileSize, 0);
  EXPECT_TRUE(d->soundOn);
  EXPECT_FALSE(d->rated);
  for (int L = 0; L < 7; ++L) {
    EXPECT_EQ(d->completedLevels[L], 0);
    EXPECT_EQ(d->wordSet[L], 0);
    EXPECT_TRUE(d->smallHintWords[L].empty() && d->solvedWords[L].empty() &&
                d->revealedWords[L].empty() && d->smallHintReach[L].empty() &&
                d->decoys[L].empty());
  }
}

TEST(NrbfWriter, RepeatedTextsAreWrittenOnce) {
  StoredRecord d;
  d.decoys[0] = {"zq", "zq", "zq"};
  d.decoys[3] = {"zq"};
  const auto b = nrbf::Encode(d);
  int copies = 0;
  for (std::size_t i = 0; i + 1 < b.size(); ++i) copies += b[i] == 'z' && b[i + 1] == 'q';
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(nrbf::Decode(b)->decoys, d.decoys);
}

// Past a handful of texts the writer looks them up differently: repeats must still be found,
// and the direct reader must still recognise the file as ours.
TEST(NrbfWriter, RepeatedTextsAreWrittenOnceAmongMany) {
  for (const int distinct : {3, 16, 17, 40, 300}) {
    SCOPED_TRACE(distinct);
    StoredRecord d;
    std::vector<std::string> texts;
    for (int i = 0; i < distinct; ++i) texts.push_back("#" + std::to_string(i) + "#");
    for (int i = 0; i < distinct; ++i) {
      d.decoys[i % 7].push_back(texts[i]);
      d.decoys[(i + 3) % 7].push_back(texts[(i * 7) % distinct]);
    }
    const auto b = nrbf::Encode(d);
    const std::string_view all(reinterpret_cast<const char*>(b.data()), b.size());
    for (const std::string& t : texts) {
      const auto first = all.find(t);
      ASSERT_NE(first, std::string_view::npos) << t;
      EXPECT_EQ(all.find(t, first + 1), std::string_view::npos) << t << " written twice";
    }
    const auto own = nrbf::detail::DecodeOwnLayout(b);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->decoys, d.decoys);
    EXPECT_EQ(nrbf::detail::DecodeAnyLayout(b)->decoys, d.decoys);
  }
}

// A stream in the shape another writer may choose: the root last-but-not-least with no member
// types, members in another order plus an unknown one, objects before and after the root
// (forward references), objects written in place, all three null records, shared arrays,
// storage arrays with spare capacity, a BinaryArray of primitives, trailing bytes.
std::vector<std::uint8_t> AlienLayout() {
  Bytes s;
  s.Header(100).Library(7);
  s.IntArray(200, {1, 2, 3, 4, 5, 6, 7});
  // Root: ClassWithMembers, so primitives arrive as MemberPrimitiveTyped.
  const char* names[] = {"coins",
                         "rate",
                         "falseName",
                         "nextWords",
                         "progress_ended_levels",
                         "indexTakeHintSmall",
                         "indexSolvedWords",
                         "indexTakeHint",
                         "iTHS",
                         "languageCount",
                         "sizeTiles",
                         "sound",
                         "extra"};
  s.U8(3).I32(100).Text("SavesValuesData").I32(13);
  for (const char* n : names) s.Text(n);
  s.I32(7);
  s.U8(8).U8(8).I32(500);                  // coins
  s.U8(8).U8(1).U8(1);                     // rate
  s.Ref(300);                              // falseName, forward
  s.IntArray(201, {4, 3, 2, 1, 0, 0, 0});  // nextWords, in place
  s.Ref(200);                              // progress_ended_levels, backward
  s.Ref(210);                              // indexTakeHintSmall
  s.Ref(210);                              // indexSolvedWords: the same array
  s.Ref(220);                              // indexTakeHint
  s.Ref(230);                              // iTHS
  s.U8(8).U8(8).I32(2);                    // languageCount
  s.U8(8).U8(8).I32(1);                    // sizeTiles
  s.U8(8).U8(1).U8(0);                     // sound
  s.U8(6).I32(999).Text("x");              // extra, ignored
  // 210: lists in slots 0 and 6, nulls between.
  s.U8(16).I32(210).I32(7).Ref(400).U8(13).U8(5).Ref(401);
  // 400: a list without member types, members reordered.
  s.U8(2).I32(400).Text("List").I32(3).Text("_version").Text("_size").Text("_items");
  s.U8(8).U8(8).I32(9).U8(8).U8(8).I32(2).Ref(500);
  s.U8(1).I32(401).I32(400).U8(8).U8(8).I32(0).U8(8).U8(8).I32(0).Ref(501);
  // 500: capacity 4, two in use.
  s.U8(7).I32(500).U8(0).I32(1).I32(4).U8(0).U8(8).I32(3).I32(1).I32(77).I32(88);
  s.U8(7).I32(220).U8(0).I32(1).I32(7).U8(3).Text("anything").U8(14).I32(7);
  // 230: a list written in place inside the array, then six single nulls.
  s.U8(7).I32(230).U8(0).I32(1).I32(7).U8(4).Text("T").I32(7);
  s.U8(4).I32(402).Text("L").I32(3).Text("_items").Text("_size").Text("_version");
  s.U8(7).U8(0).U8(0).U8(8).U8(8).U8(8).Ref(501).I32(0).I32(0);
  for (int i = 0; i < 6; ++i) s.U8(10);
  s.U8(16).I32(300).I32(7).Ref(410).U8(14).I32(6);
  s.U8(4).I32(410).Text("L").I32(3).Text("_items").Text("_size").Text("_version");
  s.U8(6).U8(0).U8(0).U8(8).U8(8).Ref(600).I32(3).I32(1);
  // 600: capacity 10; a forward text, a null inside the used part, a text in place, spare nulls.
  s.U8(17).I32(600).I32(10).Ref(700).U8(10).U8(6).I32(601).Text("é").U8(13).U8(7);
  s.U8(6).I32(700).Text("Привет");
  s.IntArray(501, {});
  s.End();
  s.U8(0xff).U8(0x00);
  return s.b;
}

TEST(NrbfReader, AcceptsAnyPermittedLayout) {
  std::string error;
  auto d = nrbf::Decode(AlienLayout(), &error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->coins, 500);
  EXPECT_TRUE(d->rated);
  EXPECT_FALSE(d->soundOn);
  EXPECT_EQ(d->language, 2);
  EXPECT_EQ(d->tileSize, 1);
  EXPECT_EQ(d->completedLevels, (SaveRecord::IntSlots{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(d->wordSet, (SaveRecord::IntSlots{4, 3, 2, 1, 0, 0, 0}));
  const SaveRecord::IntLists hints = {{{3, 1}, {}, {}, {}, {}, {}, {}}};
  EXPECT_EQ(d->smallHintWords, hints);
  EXPECT_EQ(d->solvedWords, hints);
  EXPECT_EQ(d->revealedWords, SaveRecord::IntLists{});
  EXPECT_EQ(d->smallHintReach, SaveRecord::IntLists{});
  const SaveRecord::TextLists texts = {{{"Привет", "é"}, {}, {}, {}, {}, {}, {}}};
  EXPECT_EQ(d->decoys, texts);
  // Lists decoded from one shared object are independent copies.
  d->solvedWords[0].push_back(9);
  EXPECT_EQ(d->smallHintWords[0].size(), 2u);
}

TEST(NrbfReader, EveryTruncationIsRejectedCleanly) {
  for (const auto& full : {nrbf::Encode(Played()), AlienLayout()}) {
    const std::size_t end = full == AlienLayout() ? full.size() - 2 : full.size();
    for (std::size_t n = 0; n < end; ++n) {
      std::string error;
      EXPECT_FALSE(nrbf::Decode(std::span(full.data(), n), &error)) << n;
      EXPECT_FALSE(error.empty());
    }
  }
}

// Replaces the first occurrence of `from` in `b` by `to`.
std::vector<std::uint8_t> Patch(std::vector<std::uint8_t> b, const Bytes& from, const Bytes& to) {
  auto at = std::search(b.begin(), b.end(), from.b.begin(), from.b.end());
  EXPECT_NE(at, b.end());
  if (at == b.end()) return b;
  const auto offset = at - b.begin();
  b.erase(at, at + static_cast<std::ptrdiff_t>(from.b.size()));
  b.insert(b.begin() + offset, to.b.begin(), to.b.end());
  return b;
}

TEST(NrbfReader, RejectsWrongShapesAndDamage) {
  const auto good = nrbf::Encode(Played());
  auto B = [] { return Bytes(); };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* why;
  };
  const Case cases[] = {
      {"empty", {}, "end of file"},
      {"not a stream", {1, 2, 3, 4}, "not a serialization stream"},
      {"version 2", Patch(good, B().I32(-1).I32(1), B().I32(-1).I32(2)), "version"},
      {"no root", Patch(good, B().U8(0).I32(1), B().U8(0).I32(77)), "root object 77 missing"},
      {"other root type", Patch(good, B().Text("SavesValuesData"), B().Text("SavesValuesDatb")),
       "not a SavesValuesData"},
      {"member missing", Patch(good, B().Text("coins"), B().Text("coinz")), "member coins missing"},
      {"wrong scalar type",
       Patch(Patch(good, B().U8(8).U8(8).U8(1).U8(1).U8(8).I32(2),
                   B().U8(8).U8(8).U8(8).U8(1).U8(8).I32(2)),
             B().Ref(9).I32(2).I32(1).U8(0).U8(1), B().Ref(9).I32(2).I32(1).I32(0).U8(1)),
       "sound has the wrong type"},
      {"reference to nothing", Patch(good, B().Ref(3), B().Ref(3000)), "not an integer array"},
      {"list array refers to itself", Patch(good, B().Ref(10), B().Ref(5)), "does not hold a list"},
      {"list storage is the root", Patch(good, B().Ref(45), B().Ref(1)), "wrong type"},
      {"six slots", Patch(good, B().U8(15).I32(3).I32(7), B().U8(15).I32(3).I32(6)), ""},
      {"duplicate object", Patch(good, B().U8(15).I32(4), B().U8(15).I32(3)), "defined twice"},
      {"unknown metadata", Patch(good, B().U8(1).I32(11).I32(10), B().U8(1).I32(11).I32(99)),
       "unknown metadata"},
      {"undeclared library", Patch(good, B().U8(12).I32(2), B().U8(12).I32(3)), "library 2"},
      {"huge array", Patch(good, B().U8(15).I32(3).I32(7), B().U8(15).I32(3).I32(0x7fffffff)),
       "longer than the file"},
      {"huge member count",
       Patch(good, B().Text("SavesValuesData").I32(12),
             B().Text("SavesValuesData").I32(0x7fffffff)),
       "member count"},
      {"huge text",
       Patch(good, B().U8(6).I32(55).U8(2), B().U8(6).I32(55).U8(0xff).U8(0xff).U8(0xff).U8(0x7f)),
       "text longer"},
      {"text length overflow",
       Patch(good, B().U8(6).I32(55).U8(2),
             B().U8(6).I32(55).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f)),
       "out of range"},
      {"size beyond capacity", Patch(good, B().Ref(45).I32(2).I32(2), B().Ref(45).I32(3).I32(2)),
       "list size of slot 0 out of range"},
      {"negative size", Patch(good, B().Ref(45).I32(2).I32(2), B().Ref(45).I32(-1).I32(2)),
       "out of range"},
      {"no MessageEnd", std::vector<std::uint8_t>(good.begin(), good.end() - 1),
       "without MessageEnd"},
      {"null run past the end", Patch(good, B().Ref(10), B().U8(13).U8(8)), "past the array's end"},
      {"method call record", Patch(good, B().U8(15).I32(3), B().U8(21).I32(3)), "record type 21"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(nrbf::Decode(c.bytes, &error)) << c.name;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
  }
}

// The direct reader answers only for exactly what Encode writes; Decode then falls back.
TEST(NrbfReader, DirectReaderLeavesEverythingElseToTheFullReader) {
  StoredRecord badText;
  badText.decoys[3] = {"ok", std::string("a\xff", 2)};
  StoredRecord shared;
  shared.decoys[0] = {"ab", "ab"};
  shared.decoys[6] = {"ab"};
  auto trailing = nrbf::Encode(Played());
  trailing.push_back(0);
  std::vector<std::uint8_t> sound2 = nrbf::Encode(Played());
  sound2 =
      Patch(sound2, Bytes().I32(1).U8(0).U8(1).I32(12345), Bytes().I32(1).U8(2).U8(1).I32(12345));
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool direct;
  } cases[] = {
      {"played", nrbf::Encode(Played()), true}, {"shared texts", nrbf::Encode(shared), true},
      {"other layout", AlienLayout(), false},   {"malformed UTF-8", nrbf::Encode(badText), false},
      {"bytes after the end", trailing, false}, {"boolean stored as 2", sound2, false},
  };
  for (const auto& c : cases) {
    auto own = nrbf::detail::DecodeOwnLayout(c.bytes);
    EXPECT_EQ(own.has_value(), c.direct) << c.name;
    std::string error;
    auto any = nrbf::detail::DecodeAnyLayout(c.bytes, &error);
    ASSERT_TRUE(any) << c.name << ": " << error;
    if (own) {
      EXPECT_EQ(*own, *any) << c.name;
    }
    EXPECT_EQ(nrbf::Decode(c.bytes), any) << c.name;
  }
  // Damage of every byte: the direct reader never answers differently from the full one.
  const auto good = nrbf::Encode(Played());
  for (std::size_t i = 0; i < good.size(); ++i) {
    auto damaged = good;
    damaged[i] ^= 0x41;
    auto own = nrbf::detail::DecodeOwnLayout(damaged);
    if (own) {
      EXPECT_EQ(own, nrbf::detail::DecodeAnyLayout(damaged)) << i;
    }
  }
}

TEST(NrbfReader, StaysBoundedOnHostileInput) {
  // Deeply nested arrays written in place: no recursion, so no stack to overflow.
  Bytes deep;
  deep.Header();
  for (int i = 0; i < 200000; ++i) deep.U8(16).I32(10 + i).I32(1);
  std::string error;
  EXPECT_FALSE(nrbf::Decode(deep.b, &error));

  // One text referenced over and over would decode far larger than the file.
  StoredRecord d;
  d.decoys[0].assign(1, std::string(4000, 'a'));
  auto b = nrbf::Encode(d);
  Bytes many;
  many.U8(17).I32(46).I32(200000).U8(6).I32(900).Text(std::string(4000, 'a'));
  for (int i = 1; i < 200000; ++i) many.Ref(900);
  auto from = Bytes().U8(17).I32(46).I32(1).U8(6).I32(48).Text(std::string(4000, 'a'));
  b = Patch(b, from, many);
  b = Patch(b, Bytes().Ref(46).I32(1).I32(1), Bytes().Ref(46).I32(200000).I32(1));
  EXPECT_FALSE(nrbf::Decode(b, &error));
  EXPECT_NE(error.find("beyond"), std::string::npos) << error;

  // Classes nested in one another's first member, each claiming most of the file: rejected
  // before their members together outnumber the file's bytes (else ~600 MB for 58 KB).
  constexpr int kMembers = 20000, kNested = 2000;
  Bytes nested;
  nested.Header().U8(2).I32(1).Text("C").I32(kMembers);
  for (int i = 0; i < kMembers; ++i) nested.Text("");
  for (int i = 0; i < kNested; ++i) nested.U8(1).I32(2 + i).I32(1);
  nested.b.resize(nested.b.size() + kMembers, 10);
  EXPECT_FALSE(nrbf::Decode(nested.b, &error));
  EXPECT_NE(error.find("more members than the file has bytes"), std::string::npos) << error;

  // Two billion nulls cost five bytes and decode at once.
  Bytes nulls = Bytes().U8(17).I32(46).I32(0x7fffffff).U8(14).I32(0x7fffffff);
  auto sparse = Patch(nrbf::Encode(d), from, nulls);
  auto decoded = nrbf::Decode(
      Patch(sparse, Bytes().Ref(46).I32(1).I32(1), Bytes().Ref(46).I32(0x7fffffff).I32(1)), &error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_TRUE(decoded->decoys[0].empty());  // null texts carry nothing
}

TEST(NrbfReader, MalformedUtf8IsReplaced) {
  StoredRecord d;
  d.decoys[0] = {std::string("a\xff\xc3", 3)};
  auto back = nrbf::Decode(nrbf::Encode(d));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->decoys[0][0], "a\xef\xbf\xbd\xef\xbf\xbd");
}

}  // namespace
