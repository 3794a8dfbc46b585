/*
 * Checks the authoring helpers that pull words out of key-marked text lines. The ExtractWords
 * cases work on strings in memory; the others use a fixture that points the process-wide content
 * path at a temporary folder. An export depends on what the pass before it left on disk: a missing
 * file is created empty, an empty one is filled, a filled one is appended to.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "tools/LevelWordReader.h"
#include "tools/TextSources.h"
#include "tools/WordListExport.h"

namespace {
namespace fs = std::filesystem;
using platform::TextAsset;

TEST(ExtractWords, TakesTheLinesOfOneLanguage) {
  const std::vector<TextAsset> texts = {{"a", "e:cat\nf:chat\ne:dog"}};
  EXPECT_EQ(ExtractWords(texts, "e:"), (std::vector<std::string>{"CAT", "DOG"}));
  EXPECT_EQ(ExtractWords(texts, "f:"), (std::vector<std::string>{"CHAT"}));
  // A language without lines gives one empty string, not an empty list; an empty key, tested
  // further down, does give an empty list.
  EXPECT_EQ(ExtractWords(texts, "r:"), (std::vector<std::string>{""}));
}

TEST(ExtractWords, FollowsTheLineRules) {
  struct Case {
    const char* what;
    std::vector<TextAsset> texts;
    std::vector<std::string> words;
  };
  // Blanks are trimmed from the ends of a line but not beside the key: "  e:cat  " gives CAT,
  // while "e: ice" gives " ICE".
  const Case cases[] = {
      {"texts in order, carriage returns dropped",
       {{"a", "e:cat\r\n"}, {"b", "e:dog\r\n"}},
       {"CAT", "DOG"}},
      {"key twice gives two pieces", {{"a", "e:cat e:dog"}}, {"CAT ", "DOG"}},
      {"key match is case-sensitive", {{"a", "E:cat\ne:dog"}}, {"DOG"}},
      {"blank inside a word stays", {{"a", "e: ice\n  e:cat  "}}, {" ICE", "CAT"}},
      {"text before the key is kept", {{"a", "x e:cat"}}, {"X ", "CAT"}},
      {"a key without a word", {{"a", "e:cat\ne:"}}, {"CAT", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtractWords(c.texts, "e:"), c.words) << c.what;
  // Cyrillic and accented letters are upper-cased too.
  EXPECT_EQ(ExtractWords({{"a", "f:été"}}, "f:"), (std::vector<std::string>{"ÉTÉ"}));
  EXPECT_EQ(ExtractWords({{"a", "r:кот\nf:été\nr:ёж"}}, "r:"),
            (std::vector<std::string>{"КОТ", "ЁЖ"}));
  platform::LogCapture log;
  EXPECT_TRUE(ExtractWords({{"a", "e:cat"}}, "").empty());
  EXPECT_TRUE(log.Contains("no language key"));
}

class AuthoringFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The content path outlives a test, so the old one is kept for TearDown, which runs even after
    // a failed assertion in the body.
    saved_ = platform::Application::contentPath();
    dir_ = fs::temp_directory_path() / ("brivolan-authoring-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    content_ = dir_ / "content";
    out_ = dir_ / "out";
    platform::MakeDirectories((content_ / "level_3/text").string());
    platform::MakeDirectories((content_ / "level_3/more").string());
    platform::MakeDirectories(out_.string());
    platform::Application::SetContentPath(content_.string());
  }
  void TearDown() override {
    platform::Application::SetContentPath(saved_);
    fs::remove_all(dir_);
  }
  void Write(const std::string& rel, const std::string& text) {
    ASSERT_TRUE(platform::WriteFileAtomic((content_ / rel).string(), text));
  }
  std::string Output(const std::string& file) {
    // The backslashes are literal: on POSIX systems 3\text\en.txt is one file name directly in
    // out_, not a path through folders. "<missing>" tells an absent file from the empty one that
    // the first export pass leaves.
    return platform::ReadFileText((out_ / ("3\\text\\" + file)).string()).value_or("<missing>");
  }
  fs::path dir_, content_, out_;
  std::string saved_;
};

TEST_F(AuthoringFiles, WordListExportCreatesThenFillsThenAppends) {
  Write("level_3/text/a.txt", "e:cat\nf:chat\nr:кот\ns:gato\np:gato\ng:katze\ni:gatto\n");
  Write("level_3/text/b.txt",
        "e:dog\r\nf:chien\r\nr:пёс\r\ns:perro\r\np:cão\r\ng:hund\r\n"
        "i:cane\r\n");
  const char* files[] = {"en.txt", "fr.txt", "ru.txt", "sp.txt", "pt.txt", "ge.txt", "it.txt"};
  auto run = [&] {
    WordListExport tool;  // a fresh tool, as every start of its scene makes
    tool.firstSource = 3;
    tool.sourceCount = 1;
    tool.outputPrefix = out_.string() + "/";
    tool.Start();
    return tool;
  };
  {
    platform::LogCapture log;
    const WordListExport tool = run();
    EXPECT_EQ(log.Count("ok"), 7);
    EXPECT_FALSE(log.Contains("DONE"));
    // Start has moved this tool on from source 3 to 4, so each pass takes a new tool that begins
    // at 3 again.
    EXPECT_EQ(tool.firstSource, 4);
    for (const char* f : files) EXPECT_EQ(Output(f), "") << f;
  }
  {
    platform::LogCapture log;
    const WordListExport tool = run();
    EXPECT_EQ(log.Count("DONE"), 7);
    EXPECT_EQ(tool.lastWords, (std::vector<std::string>{"GATTO", "CANE"}))
        << "the words of the last language";
  }
  EXPECT_EQ(Output("en.txt"), "CAT,DOG");
  EXPECT_EQ(Output("fr.txt"), "CHAT,CHIEN");
  EXPECT_EQ(Output("ru.txt"), "КОТ,ПЁС");
  EXPECT_EQ(Output("pt.txt"), "GATO,CÃO");
  EXPECT_EQ(Output("ge.txt"), "KATZE,HUND");
  EXPECT_EQ(Output("it.txt"), "GATTO,CANE");
  // A third pass does not look for words already there: it adds the same list again behind a
  // joining comma.
  run();
  EXPECT_EQ(Output("en.txt"), "CAT,DOG,CAT,DOG");
  EXPECT_EQ(Output("sp.txt"), "GATO,PERRO,GATO,PERRO");
}

TEST_F(AuthoringFiles, WordListExportWritesSingleCommasOnly) {
  // A key with no word after it must not leave an empty word in the list.
  Write("level_3/text/a.txt", "e:cat\ne:\ne: \ne:dog\ne:\n");
  WordListExport tool;
  tool.firstSource = 3;
  tool.sourceCount = 1;
  tool.outputPrefix = out_.string() + "/";
  tool.Start();
  // Start has created the empty file and Rerun fills it. firstSource is still 4 afterwards, so
  // Rerun repeats source 3 instead of going on to the next.
  tool.Rerun();
  EXPECT_EQ(tool.firstSource, 4);
  EXPECT_EQ(Output("en.txt"), "CAT,DOG");
  EXPECT_EQ(Output("fr.txt"), "");  // no French words: the file stays empty
}

TEST_F(AuthoringFiles, WordListExportDoesNothingWithoutANumberCount) {
  WordListExport tool;
  tool.firstSource = 3;
  tool.sourceCount = 0;
  tool.outputPrefix = out_.string() + "/";
  tool.Start();
  EXPECT_TRUE(fs::is_empty(out_));
  // The path still carries the 3: with a count of zero, Start leaves firstSource where it was.
  EXPECT_EQ(tool.OutputPath("en.txt"), out_.string() + "/3\\text\\en.txt");
}

TEST_F(AuthoringFiles, LevelWordReaderReadsTheWholeLevelFolder) {
  Write("level_3/text/a.txt", "e:cat\nf:chat\n");
  Write("level_3/more/b.txt", "e:dog\n");
  Write("level_3/text/en_16.txt", "OLD,WORDS");  // a built list has no keys and is skipped
  // ReadWords replaces what the list holds, so this entry must be gone after the call.
  std::vector<std::string> list = {"stale"};
  LevelWordReader().ReadWords("e:", list, 3);
  // Sorted by path: level_3/more/b before level_3/text/a.
  EXPECT_EQ(list, (std::vector<std::string>{"DOG", "CAT"}));
  LevelWordReader().ReadWords("f:", list, 3);
  EXPECT_EQ(list, (std::vector<std::string>{"CHAT"}));
}

}  // namespace
