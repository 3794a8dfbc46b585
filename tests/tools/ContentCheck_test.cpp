#include "tools/ContentCheck.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include "level-content/WordList.h"
#include "platform/io/Files.h"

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
      {"level_0/text/sp_2.txt", K::WordLength},  // 13 letters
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
  EXPECT_EQ(message("level_0/text/fr_2.txt"), "word \"OR\" has 2 letters; a word needs 3 to 12");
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

// Content folders written by the tests: every word list of 21 levels, without photos.
namespace generated {
namespace fs = std::filesystem;

// A word of `letters` capitals that no other number gives.
std::string Word(int number, int letters) {
  std::string word;
  for (int n = number; (int)word.size() < letters; n /= 26) word += static_cast<char>('A' + n % 26);
  return word;
}

class Folder {
 public:
  explicit Folder(const std::string& name)
      : root_(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
  }
  ~Folder() { fs::remove_all(root_); }
  std::string Content() const { return (root_ / "content").string(); }
  std::string Allow() const { return (root_ / "content-src" / "allow").string(); }

  // Writes every list: lists(level, set, language) gives the words.
  template <typename Lists>
  void WriteLists(int levels, Lists lists) {
    for (int level = 0; level < levels; ++level) {
      const std::string dir = Content() + "/level_" + std::to_string(level) + "/text";
      ASSERT_TRUE(platform::MakeDirectories(dir));
      for (int set = 0; set < 5; ++set)
        for (int language = 0; language < 7; ++language) {
          std::string text;
          for (const auto& w : lists(level, set, language)) text += (text.empty() ? "" : ",") + w;
          ASSERT_TRUE(platform::WriteFileAtomic(
              Content() + "/" + WordListPath(level, set, language) + ".txt", text));
        }
    }
  }
  void WriteAllowList(const std::string& code, const std::string& text) {
    ASSERT_TRUE(platform::MakeDirectories(Allow()));
    ASSERT_TRUE(platform::WriteFileAtomic(Allow() + "/" + code + ".txt", text));
  }

 private:
  fs::path root_;
};

// Three words a list, each new to the game, of 3 + level letters.
std::vector<std::string> FreshWords(int level, int set, int language) {
  std::vector<std::string> words;
  for (int i = 0; i < 3; ++i)
    words.push_back(Word(((level * 5 + set) * 7 + language) * 3 + i, 3 + level));
  return words;
}

std::vector<ContentProblem> OfKind(const ContentCheckReport& report, K kind) {
  std::vector<ContentProblem> out;
  for (const auto& p : report.problems)
    if (p.kind == kind) out.push_back(p);
  return out;
}
}  // namespace generated

TEST(ContentCheck, AWordInMoreThanATenthOfTheSetsOfALanguageFails) {
  generated::Folder folder("brivolan-share");
  folder.WriteLists(21, [](int level, int set, int language) {
    auto words = generated::FreshWords(level, set, language);
    const int index = level * 5 + set;  // 0..104 in playing order
    // English TREE in 11 of the 105 sets, French ARBRE in 10; German HIMMEL twice in each of
    // 10 lists, which still counts once a set.
    if (language == 0 && index < 11) words[1] = "TREE";
    if (language == 1 && index >= 95) words[2] = "ARBRE";
    if (language == 5 && index % 11 == 3) words[0] = words[1] = "HIMMEL";
    return words;
  });
  ContentCheckOptions options;
  options.spelling = false;
  const auto report = CheckContent(folder.Content(), options);
  const auto frequent = generated::OfKind(report, K::FrequentWord);
  ASSERT_EQ(frequent.size(), 1u);
  EXPECT_EQ(frequent[0].file, "level_0/text/en_1.txt");  // where the word first comes
  EXPECT_EQ(frequent[0].message,
            "word \"TREE\" is in 11 of the 105 English word sets; a word may be in at most 10");

  // The shares are a rule of the whole game: a check of fewer levels says it did not apply them.
  options.levels = 20;
  const auto part = CheckContent(folder.Content(), options);
  EXPECT_TRUE(generated::OfKind(part, K::FrequentWord).empty());
  EXPECT_TRUE(std::any_of(part.notices.begin(), part.notices.end(), [](const std::string& n) {
    return n.find("shares of words in sets not checked") != n.npos;
  }));
}

TEST(ContentCheck, FiguresOfNewWordsAndLengthPerLevel) {
  generated::Folder folder("brivolan-figures");
  folder.WriteLists(21, [](int level, int set, int language) {
    auto words = generated::FreshWords(level, set, language);
    if (language != 2) return words;
    // Russian: the first word of every set is new; the second repeats the first word of the set
    // before, or is ДОМ in a level's first set; the third is ЛЕС on even levels, ЛЕСА on odd ones.
    words[0] = generated::Word(level * 5 + set, 3 + level);
    words[1] = set == 0 ? "ДОМ" : generated::Word(level * 5 + set - 1, 3 + level);
    words[2] = level % 2 ? "ЛЕСА" : "ЛЕС";
    return words;
  });
  ContentCheckOptions options;
  options.spelling = false;
  const auto report = CheckContent(folder.Content(), options);
  ASSERT_EQ(report.figures.size(), 7u);
  const LanguageFigures& english = report.figures[0];
  const LanguageFigures& russian = report.figures[2];
  EXPECT_EQ(english.sets, 105);
  ASSERT_EQ(english.levels.size(), 21u);
  struct Case {
    int level, words, newWords;
    double meanLetters;
  };
  // New: the five first words of a level, and ДОМ, ЛЕС and ЛЕСА where they first come.
  const Case russianCases[] = {
      {0, 15, 7, (5 * 3 + (3 + 4 * 3) + 5 * 3) / 15.0},
      {1, 15, 6, (5 * 4 + (3 + 4 * 4) + 5 * 4) / 15.0},
      {2, 15, 5, (5 * 5 + (3 + 4 * 5) + 5 * 3) / 15.0},
      {20, 15, 5, (5 * 23 + (3 + 4 * 23) + 5 * 3) / 15.0},
  };
  for (const auto& c : russianCases) {
    const auto& level = russian.levels[c.level];
    EXPECT_EQ(level.words, c.words) << c.level;
    EXPECT_EQ(level.newWords, c.newWords) << c.level;
    EXPECT_DOUBLE_EQ(level.meanLetters, c.meanLetters) << c.level;
  }
  // English: every word new, of 3 + level letters.
  for (int l : {0, 7, 20}) {
    EXPECT_EQ(english.levels[l].newWords, 15);
    EXPECT_DOUBLE_EQ(english.levels[l].meanLetters, 3.0 + l);
  }
  ASSERT_GE(russian.mostUsed.size(), 2u);
  EXPECT_EQ(russian.mostUsed[0].second, 55);  // ЛЕС: 11 even levels of 5 sets
  EXPECT_EQ(russian.mostUsed[0].first, "ЛЕС");
  EXPECT_EQ(russian.mostUsed[1], (std::pair<std::string, int>{"ЛЕСА", 50}));
}

TEST(ContentCheck, WordsMayHaveUpToTwelveLetters) {
  generated::Folder folder("brivolan-long");
  folder.WriteLists(1, [](int, int set, int language) {
    auto words = generated::FreshWords(0, set, language);
    if (set == 0) words[0] = generated::Word(language, language == 0 ? 12 : 13);
    return words;
  });
  ContentCheckOptions options;
  options.levels = 1;
  options.spelling = false;
  const auto report = CheckContent(folder.Content(), options);
  std::set<std::string> files;
  for (const auto& p : generated::OfKind(report, K::WordLength)) files.insert(p.file);
  EXPECT_EQ(files, (std::set<std::string>{"level_0/text/fr_1.txt", "level_0/text/ru_1.txt",
                                          "level_0/text/sp_1.txt", "level_0/text/pt_1.txt",
                                          "level_0/text/ge_1.txt", "level_0/text/it_1.txt"}));
}

TEST(ContentCheck, AllowListsAcceptCorrectWordsTheDictionaryLacks) {
  generated::Folder folder("brivolan-allow");
  folder.WriteLists(1, [](int, int set, int language) -> std::vector<std::string> {
    if (set != 0) return {"CAT", "DOG", "SUN"};
    if (language == 0) return {"CAT", "QUORBLEX", "ZINTHORP"};
    if (language == 5) return {"HUND", "KATZE", "FUSSQUORBEL"};
    return {"CAT", "DOG", "SUN"};
  });
  folder.WriteAllowList("en",
                        "# reviewed words\n"
                        "\n"
                        "quorblex   # a test word, allowed\n"
                        "two words  # not one word\n"
                        "zinthorp\n");  // no reason: not allowed
  folder.WriteAllowList("ge", "Fußquorbel # written with ß here, SS in the lists\n");
  ContentCheckOptions options;
  options.levels = 1;
  const auto report = CheckContent(folder.Content(), options);  // finds content-src/allow
  if (std::any_of(report.notices.begin(), report.notices.end(), [](const std::string& n) {
        return n.find("English") != n.npos || n.find("German") != n.npos;
      }))
    GTEST_SKIP() << "hunspell or its dictionaries are not installed";
  // The other lists hold English words, which the other dictionaries need not know.
  auto misspeltInFirstSets = [](const ContentCheckReport& r) {
    std::set<std::string> out;
    for (const auto& p : generated::OfKind(r, K::Spelling))
      if (p.file == "level_0/text/en_1.txt" || p.file == "level_0/text/ge_1.txt")
        out.insert(p.message);
    return out;
  };
  const std::set<std::string> misspelt = misspeltInFirstSets(report);
  EXPECT_EQ(misspelt, (std::set<std::string>{"word \"ZINTHORP\" is neither in the en_US "
                                             "dictionary nor in the allow-list en.txt"}));
  std::set<std::string> listProblems;
  for (const auto& p : generated::OfKind(report, K::AllowList))
    listProblems.insert(p.file + ": " + p.message);
  EXPECT_EQ(listProblems, (std::set<std::string>{
                              "allow/en.txt: line 4: \"two words\" is not one word of letters",
                              "allow/en.txt: line 5: \"zinthorp\" has no reason after \"#\""}));

  // Without the allow-lists (a folder that holds none) both words are misspelt.
  options.allowLists = folder.Content();
  const auto bare = CheckContent(folder.Content(), options);
  EXPECT_EQ(misspeltInFirstSets(bare).size(), 3u);
}

TEST(ContentCheck, ParsingAnAllowList) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
    size_t problems;
  };
  const Case cases[] = {
      {"koala # the koala\n", {"KOALA"}, 0},
      {"  Eichhörnchen\t#  a squirrel  \r\n\n# a comment\n", {"EICHHÖRNCHEN"}, 0},
      {"Fuß # foot\nёжик # hedgehog", {"FUSS", "ЕЖИК"}, 0},
      {"koala\n", {}, 1},             // no reason
      {"koala #   \n", {}, 1},        // an empty reason
      {"ko-ala # a koala\n", {}, 1},  // not letters
      {"# koala\n", {}, 0},           // a comment only
      {"", {}, 0},
  };
  for (const auto& c : cases) {
    std::vector<ContentProblem> problems;
    EXPECT_EQ(ParseAllowList(c.text, "allow/xx.txt", problems), c.words) << c.text;
    EXPECT_EQ(problems.size(), c.problems) << c.text;
    for (const auto& p : problems) EXPECT_EQ(p.kind, K::AllowList);
  }
}

}  // namespace
