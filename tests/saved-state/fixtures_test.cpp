// Files written by the platform's own binary formatter (kept from the peer test) decode to the
// record the peer meant, and our fresh record is byte for byte what it writes.
#include <gtest/gtest.h>

#include "platform/io/Files.h"
#include "saved-state/Nrbf.h"
#include "tools/SaveJson.h"

namespace {

const std::string kFixtures = std::string(BRIVOLAN_TEST_DIR) + "/saved-state/fixtures/";

TEST(SaveFixtures, PeerFilesDecodeToThePeersRecord) {
  for (const char* name : {"fresh", "played", "capacity", "texts", "nulls"}) {
    auto bytes = platform::ReadFileBytes(kFixtures + name + ".kelmorgame");
    auto json = platform::ReadFileText(kFixtures + name + ".json");
    ASSERT_TRUE(bytes && json) << name;
    std::string error;
    auto d = nrbf::Decode(*bytes, &error);
    ASSERT_TRUE(d) << name << ": " << error;
    EXPECT_EQ(savejson::Dump(*d), *json) << name;
  }
}

// Decode reads files in our own layout directly and everything else with the full reader.
TEST(SaveFixtures, BothReadersGiveTheSameRecord) {
  for (const char* name : {"fresh", "played", "capacity", "texts", "nulls"}) {
    auto bytes = platform::ReadFileBytes(kFixtures + name + ".kelmorgame");
    ASSERT_TRUE(bytes) << name;
    std::string error;
    auto any = nrbf::detail::DecodeAnyLayout(*bytes, &error);
    ASSERT_TRUE(any) << name << ": " << error;
    if (auto own = nrbf::detail::DecodeOwnLayout(*bytes)) {
      EXPECT_EQ(*own, *any) << name;
    }
    // Written again by us, each is read directly, to the same record.
    const auto ours = nrbf::Encode(*any);
    auto own = nrbf::detail::DecodeOwnLayout(ours);
    ASSERT_TRUE(own) << name;
    EXPECT_EQ(*own, *any) << name;
    EXPECT_EQ(nrbf::detail::DecodeAnyLayout(ours), any) << name;
  }
  auto fresh = platform::ReadFileBytes(kFixtures + "fresh.kelmorgame");
  EXPECT_TRUE(nrbf::detail::DecodeOwnLayout(*fresh));
}

TEST(SaveFixtures, OurFreshRecordIsThePeersByteForByte) {
  auto bytes = platform::ReadFileBytes(kFixtures + "fresh.kelmorgame");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(nrbf::Encode(StoredRecord()), *bytes);
}

TEST(SaveFixtures, CapacityBeyondSizeReadsOnlyTheUsedElements) {
  auto d = nrbf::Decode(*platform::ReadFileBytes(kFixtures + "capacity.kelmorgame"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->solvedWords[1], (std::vector<std::int32_t>{7, 8}));
  EXPECT_EQ(d->revealedWords[3], (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(d->smallHintReach[4].empty());
  EXPECT_EQ(d->decoys[4], (std::vector<std::string>{"x", "y"}));
  auto nulls = nrbf::Decode(*platform::ReadFileBytes(kFixtures + "nulls.kelmorgame"));
  ASSERT_TRUE(nulls);
  EXPECT_EQ(nulls->decoys[0], (std::vector<std::string>{"a", "b"}));
}

}  // namespace
