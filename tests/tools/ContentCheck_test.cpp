#include "tools/ContentCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace {
using K = ContentProblemKind;

const std::string kFixture = std::string(BRIVOLAN_TEST_DIR) + "/tools/fixtures/broken-content";

std::set<std::pair<std::string, K>> Found(const ContentCheckReport& report) {
  std::set<std::pair<std::string, K>> out;
  for (const auto& p : report.problems) out.insert({p.file, p.kind});
  return out;
}

TEST(ContentCheck, ShippedSampleIsClean) {
  ContentCheckOptions options;
  options.levels = 2;
  options.spelling = false;
  const auto report = CheckContent(std::string(BRIVOLAN_SOURCE_DIR) + "/content", options);
  for (const auto& p : report.problems) ADD_FAILURE() << p.file << ": " << p.message;
}

TEST(ContentCheck, ReportsEveryKindOfProblemWithItsFile) {
  ContentCheckOptions options;
  options.levels = 2;
  options.spelling = false;
  const auto report = CheckContent(kFixture, options);
  const std::set<std::pair<std::string, K>> expected = {
      {"level_1", K::MissingLevel},
      {"level_0/image/4_h.jpg", K::MissingPhoto},
      {"level_0/image/3_h.jpg", K::BadPhoto},
      {"level_0/image/2_h.png", K::SmallPhoto},
      {"level_0/text/fr_1.txt", K::MissingList},
      {"level_0/text/ru_2.txt", K::BadEncoding},
      {"level_0/text/en_1.txt", K::WordCount},   // 2 words
      {"level_0/text/en_2.txt", K::WordCount},   // 10 words
      {"level_0/text/sp_1.txt", K::EmptyWord},   // doubled comma
      {"level_0/text/en_5.txt", K::EmptyWord},   // trailing comma
      {"level_0/text/fr_2.txt", K::WordLength},  // OR
      {"level_0/text/sp_2.txt", K::WordLength},  // 11 letters
      {"level_0/text/pt_1.txt", K::LowerCase},
      {"level_0/text/ru_1.txt", K::ForeignLetter},  // Ё
      {"level_0/text/ge_1.txt", K::ForeignLetter},  // ß
      {"level_0/text/en_3.txt", K::ForeignLetter},  // blank after the comma
      {"level_0/text/it_1.txt", K::DuplicateWord},
  };
  EXPECT_EQ(Found(report), expected);
  EXPECT_EQ(report.problems.size(), expected.size()) << "each problem once";
  // The good photo in WebP (5_h) and the good JPEG (1_h) raise nothing.
}

TEST(ContentCheck, MessagesNameTheWordAndTheRule) {
  ContentCheckOptions options;
  options.levels = 1;
  options.spelling = false;
  const auto report = CheckContent(kFixture, options);
  auto message = [&](const std::string& file) {
    for (const auto& p : report.problems)
      if (p.file == file) return p.message;
    return std::string("<none>");
  };
  EXPECT_EQ(message("level_0/text/ru_1.txt"),
            "word \"ЁЖИК\" has characters outside the Russian alphabet: \"Ё\"");
  EXPECT_EQ(message("level_0/text/fr_2.txt"), "word \"OR\" has 2 letters; a word needs 3 to 9");
  EXPECT_EQ(message("level_0/image/2_h.png"),
            "photo is 100x80; its shorter side needs at least 640 pixels");
  EXPECT_EQ(message("level_0/text/it_1.txt"), "word \"GATTO\" appears twice");
}

TEST(ContentCheck, SpellingWithHunspell) {
  ContentCheckOptions options;
  options.levels = 1;
  const auto report = CheckContent(kFixture, options);
  const bool checked =
      std::none_of(report.notices.begin(), report.notices.end(),
                   [](const std::string& n) { return n.find("English") != n.npos; });
  if (!checked) GTEST_SKIP() << "hunspell or its English dictionary is not installed";
  const auto found = Found(report);
  EXPECT_TRUE(found.count({"level_0/text/en_4.txt", K::Spelling})) << "DOGG";
  for (const auto& p : report.problems) {
    if (p.kind != K::Spelling) continue;
    // Only the misspelt words: the sample words copied into the fixture are all known.
    EXPECT_TRUE(p.file == "level_0/text/en_4.txt" || p.file == "level_0/text/sp_2.txt")
        << p.file << ": " << p.message;
  }
}

TEST(ContentCheck, SpellingIsSkippedWithANoticeWithoutHunspell) {
  ContentCheckOptions options;
  options.levels = 1;
  options.hunspell = "brivolan-no-such-program";
  const auto report = CheckContent(kFixture, options);
  EXPECT_FALSE(Found(report).count({"level_0/text/en_4.txt", K::Spelling}));
  EXPECT_FALSE(report.notices.empty());
  for (const auto& n : report.notices) EXPECT_NE(n.find("not checked"), std::string::npos) << n;
}

TEST(ContentCheck, Alphabets) {
  auto has = [](int language, const char* letter) {
    const auto& a = LanguageAlphabet(language);
    return std::find(a.begin(), a.end(), letter) != a.end();
  };
  EXPECT_EQ(LanguageAlphabet(0).size(), 26u);
  EXPECT_EQ(LanguageAlphabet(2).size(), 32u);  // А..Я without Ё
  EXPECT_TRUE(has(1, "Œ"));
  EXPECT_TRUE(has(1, "Ÿ"));
  EXPECT_TRUE(has(3, "Ñ"));
  EXPECT_TRUE(has(4, "Õ"));
  EXPECT_TRUE(has(5, "Ä"));
  EXPECT_FALSE(has(5, "ß"));
  EXPECT_TRUE(has(6, "Ì"));
  EXPECT_FALSE(has(2, "Ё"));
  EXPECT_FALSE(has(2, "A"));  // Latin A is not Cyrillic А
  EXPECT_FALSE(has(0, "É"));
  EXPECT_TRUE(LanguageAlphabet(7).empty());
}

}  // namespace
