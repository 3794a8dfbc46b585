// Files written by the platform's own binary formatter (kept from the peer test) decode to the
// record the peer meant, and our fresh record is byte for byte what it writes.
#include <gtest/gtest.h>

#include "platform/io/Files.h"
#include "saved-state/Nrbf.h"
#include "saved-state/SaveJson.h"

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

TEST(SaveFixtures, OurFreshRecordIsThePeersByteForByte) {
  auto bytes = platform::ReadFileBytes(kFixtures + "fresh.kelmorgame");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(nrbf::Encode(SavesValuesData()), *bytes);
}

TEST(SaveFixtures, CapacityBeyondSizeReadsOnlyTheUsedElements) {
  auto d = nrbf::Decode(*platform::ReadFileBytes(kFixtures + "capacity.kelmorgame"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->indexSolvedWords[1], (std::vector<std::int32_t>{7, 8}));
  EXPECT_EQ(d->indexTakeHint[3], (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(d->iTHS[4].empty());
  EXPECT_EQ(d->falseName[4], (std::vector<std::string>{"x", "y"}));
  auto nulls = nrbf::Decode(*platform::ReadFileBytes(kFixtures + "nulls.kelmorgame"));
  ASSERT_TRUE(nulls);
  EXPECT_EQ(nulls->falseName[0], (std::vector<std::string>{"a", "b"}));
}

}  // namespace
