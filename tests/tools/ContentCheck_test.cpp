#include "tools/ContentCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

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
      {"level_0/image/1_h.jpg", K::PhotoShape},   // 640 x 700: portrait
      {"level_0/image/2_h.png", K::PhotoShape},   // 100 x 80
      {"level_0/image/5_h.webp", K::PhotoShape},  // 800 x 660: 1.21 to 1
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
  // The sound photos in WebP (5_h) and JPEG (1_h) decode: their only fault is their shape.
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

// A PNG file that declares width x height: sound chunks (the check reads the structure, not the
// pixels), so any size can be tried without a large file.
void WritePngHeader(const std::string& path, int width, int height) {
  auto crc = [](const std::vector<std::uint8_t>& bytes, size_t from) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (size_t i = from; i < bytes.size(); ++i) {
      c ^= bytes[i];
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
  };
  auto be32 = [](std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
      out.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto chunk = [&](const char* type, std::vector<std::uint8_t> data) {
    be32(file, static_cast<std::uint32_t>(data.size()));
    const size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    be32(file, crc(file, start));
  };
  std::vector<std::uint8_t> header;
  be32(header, static_cast<std::uint32_t>(width));
  be32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});
  chunk("IHDR", header);
  chunk("IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
  chunk("IEND", {});
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// The board frames a photo whole, so a photo is judged by its shape: landscape from 4:3 to 2:1,
// with 1 % of slack for crop boxes rounded to whole pixels.
TEST(ContentCheck, PhotoShapeFitsTheBoardFrame) {
  const std::string dir = ::testing::TempDir() + "/brivolan-photo-shape";
  struct Case {
    int width, height;
    bool fits;
  } cases[] = {
      {1080, 810, true},   // 4:3 exactly
      {1024, 769, true},   // 4:3 within the slack
      {1280, 640, true},   // 2:1 exactly
      {1138, 640, true},   // 16:9
      {1080, 831, false},  // 1.30: narrower than 4:3
      {640, 960, false},   // portrait
      {1320, 640, false},  // 2.06: wider than 2:1
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/level_0/image");
    WritePngHeader(dir + "/level_0/image/1_h.png", c.width, c.height);
    ContentCheckOptions options;
    options.levels = 1;
    options.spelling = false;
    const auto report = CheckContent(dir, options);
    const bool flagged = Found(report).count({"level_0/image/1_h.png", K::PhotoShape}) > 0;
    EXPECT_EQ(flagged, !c.fits) << c.width << "x" << c.height;
  }
  std::filesystem::remove_all(dir);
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
