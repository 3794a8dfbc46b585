/*
 * Tests the build that turns word set sources, one keyed line per word and language, into a
 * comma-joined list per language, with photos copied beside them. The parser is tried on text
 * first and hands its problems back through a vector; the folder tests then run the whole build,
 * which writes nothing if a source has problems.
 */
#include "tools/ContentBuild.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "localisation/GameTables.h"
#include "platform/io/Files.h"
#include "tools/TextSources.h"

namespace {
namespace fs = std::filesystem;
using T = GameTables;

// Mixes in a comment, a blank line, a CRLF ending and blanks around "sun", none of which may reach
// the words or count as a problem.
const char* kGoodSet =
    "# a comment\n"
    "e:cat\nf:chat\nr:кошка\ns:gato\np:gato\ng:katze\ni:gatto\n\n"
    "e:dog\r\nf:chien\nr:собака\ns:perro\np:cão\ng:hund\ni:cane\n"
    "e: sun \nf:soleil\nr:солнце\ns:sol\np:sol\ng:sonne\ni:sole\n";

TEST(ContentBuild, ParsesOneWordPerLineAndLanguage) {
  std::vector<SourceProblem> problems;
  const auto set = ParseWordSetSource(kGoodSet, "level_0/set_1.txt", problems);
  EXPECT_TRUE(problems.empty());
  // words is indexed by language in the order of the keys above: 0 is e, 2 is r, 4 is p.
  EXPECT_EQ(set.words[0], (std::vector<std::string>{"CAT", "DOG", "SUN"}));
  EXPECT_EQ(set.words[2], (std::vector<std::string>{"КОШКА", "СОБАКА", "СОЛНЦЕ"}));
  EXPECT_EQ(set.words[4], (std::vector<std::string>{"GATO", "CÃO", "SOL"}));
}

TEST(ContentBuild, GivesTheSameWordsAsTheSourceExtraction) {
  // The build and the in-game authoring routine must agree on every shipped source.
  int files = 0;
  for (const auto& entry :
       fs::recursive_directory_iterator(std::string(BRIVOLAN_SOURCE_DIR) + "/content-src")) {
    // Word set sources only; the allow-lists beside them are another format.
    if (entry.path().extension() != ".txt" || !entry.path().filename().string().starts_with("set_"))
      continue;
    const auto text = platform::ReadFileText(entry.path().string());
    ASSERT_TRUE(text);
    std::vector<SourceProblem> problems;
    const auto set = ParseWordSetSource(*text, entry.path().string(), problems);
    EXPECT_TRUE(problems.empty()) << entry.path();
    for (int k = 0; k < T::kLanguages; ++k) {
      // The parser drops a blank after the key and ExtractWords keeps it, so a shipped line such
      // as "e: sun" would fail here.
      EXPECT_EQ(set.words[k], ExtractWords({{"s", *text}}, T::sourceKey[k]))
          << entry.path() << " " << T::sourceKey[k];
    }
    ++files;
  }
  // Without this count, a search that matched no file would pass.
  EXPECT_EQ(files, 105);  // 21 levels of 5 word sets
}

TEST(ContentBuild, ReportsSourceProblemsWithTheirLine) {
  std::vector<SourceProblem> problems;
  ParseWordSetSource("e:cat\nx:what\ne:\nf:a,b\ne:ice e:cream\ncat\n", "s.txt", problems);
  std::vector<int> lines;
  for (const auto& p : problems)
    if (p.line > 0) lines.push_back(p.line);
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6}));
  // French got no valid word and six languages none at all.
  int missing = 0;
  for (const auto& p : problems) missing += p.line == 0;
  EXPECT_EQ(missing, 6);
}

class BuildFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brivolan-build-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    // "out" is not created here, so a test can tell whether the build made it.
    fs::create_directories(dir_ / "src/level_3");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Source(const std::string& rel, const std::string& text) {
    ASSERT_TRUE(platform::WriteFileAtomic((dir_ / "src" / rel).string(), text));
  }
  std::string Out(const std::string& rel) {
    return platform::ReadFileText((dir_ / "out" / rel).string()).value_or("<missing>");
  }
  fs::path dir_;
};

TEST_F(BuildFolders, WritesListsAndCopiesPhotos) {
  Source("level_3/set_5.txt", kGoodSet);
  Source("level_3/set_5.png", "not really a png");
  Source("level_3/notes.md", "ignored");
  ASSERT_TRUE(platform::MakeDirectories((dir_ / "out/level_3/image").string()));
  ASSERT_TRUE(platform::WriteFileAtomic((dir_ / "out/level_3/image/5_h.jpg").string(), "old"));
  const auto result = BuildContent((dir_ / "src").string(), (dir_ / "out").string());
  for (const auto& p : result.problems) ADD_FAILURE() << p.file << ": " << p.message;
  // Seven word lists and one photo; notes.md adds nothing.
  EXPECT_EQ(result.written.size(), 8u);
  // Lists are numbered through the whole game, five sets to a level: level 3, set 5 gives 3 * 5 +
  // 5 = 20.
  EXPECT_EQ(Out("level_3/text/en_20.txt"), "CAT,DOG,SUN");
  EXPECT_EQ(Out("level_3/text/ge_20.txt"), "KATZE,HUND,SONNE");
  EXPECT_EQ(Out("level_3/text/ru_20.txt"), "КОШКА,СОБАКА,СОЛНЦЕ");
  EXPECT_EQ(Out("level_3/image/5_h.png"), "not really a png");
  EXPECT_FALSE(fs::exists(dir_ / "out/level_3/image/5_h.jpg")) << "the old photo would shadow it";
}

TEST_F(BuildFolders, WritesNothingWhenASourceHasProblems) {
  Source("level_3/set_1.txt", kGoodSet);
  Source("level_3/set_2.txt", "e:cat\n");
  // The text is sound, so the problem reported for this file comes from its set number.
  Source("level_3/set_9.txt", kGoodSet);
  const auto result = BuildContent((dir_ / "src").string(), (dir_ / "out").string());
  EXPECT_FALSE(result.problems.empty());
  EXPECT_TRUE(result.written.empty());
  EXPECT_FALSE(fs::exists(dir_ / "out"));
  bool namedSet9 = false;
  for (const auto& p : result.problems) namedSet9 = namedSet9 || p.file == "level_3/set_9.txt";
  EXPECT_TRUE(namedSet9);
  EXPECT_FALSE(BuildContent((dir_ / "nowhere").string(), (dir_ / "out").string()).problems.empty());
}

}  // namespace
