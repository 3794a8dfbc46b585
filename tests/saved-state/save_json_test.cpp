// The save tool's JSON: dump and parse agree, and bad JSON is refused with a reason.
#include "tools/SaveJson.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveJson, DumpParsesBackToTheSameRecord) {
  StoredRecord d;
  // Parse must return values the game itself has no use for, such as a negative level count,
  // without correcting them.
  d.completedLevels[6] = -5;
  // The smallest int is written as a difference because 2147483648 does not fit an int literal.
  d.solvedWords[3] = {2147483647, -2147483647 - 1, 0};
  d.decoys[2] = {"при", "q\"\\", "\t\x01", ""};
  d.coins = 0;
  d.soundOn = false;
  std::string error;
  auto back = savejson::Parse(savejson::Dump(d), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, d);
}

TEST(SaveJson, MissingKeysKeepTheFreshValuesAndEscapesAreDecoded) {
  auto d = savejson::Parse(
      R"({ "coins": 7, "falseName": [["\u00e9\ud83d\ude00\n"], [], [], [], [], [], []] })");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->coins, 7);
  EXPECT_EQ(d->language, -1);
  EXPECT_EQ(d->decoys[0][0], "é\xf0\x9f\x98\x80\n");
}

TEST(SaveJson, RefusesBadInput) {
  // 2147483648 is one above the largest 32-bit value, and the longer number does not fit 64 bits
  // either. The control character case is no raw literal, so its \n is a real line break inside
  // the string.
  const std::pair<const char*, const char*> cases[] = {
      {"", "expected '{'"},
      {R"({"coins": 1)", "expected '}'"},
      {R"({"money": 1})", "unknown key \"money\""},
      {R"({"coins": 1, "coins": 2})", "given twice"},
      {R"({"coins": 2147483648})", "out of range"},
      {R"({"coins": 99999999999999999999})", "out of range"},
      {R"({"coins": true})", "expected an integer"},
      {R"({"sound": 1})", "expected true or false"},
      {R"({"nextWords": [1, 2, 3]})", "fewer than 7"},
      {R"({"nextWords": [1, 2, 3, 4, 5, 6, 7, 8]})", "more than 7"},
      {R"({"falseName": [[1], [], [], [], [], [], []]})", "expected '\"'"},
      {R"({"falseName": [["\ud800"], [], [], [], [], [], []]})", "lone surrogate"},
      {"{\"falseName\": [[\"a\nb\"], [], [], [], [], [], []]}", "control character"},
      {R"({} x)", "text after the record"},
  };
  for (const auto& [json, why] : cases) {
    std::string error;
    EXPECT_FALSE(savejson::Parse(json, &error)) << json;
    // A substring is enough, so the message may add details around it.
    EXPECT_NE(error.find(why), std::string::npos) << json << " -> " << error;
  }
}

}  // namespace
