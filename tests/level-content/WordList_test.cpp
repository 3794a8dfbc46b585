/*
 * Checks the path from a level, word set and language to a list of words: the resource name is
 * built first, the file under the content path is read, and its text is split at the commas and
 * its characters counted. Names and parsing are tested on plain values. The loading tests share a
 * fixture that points the content path at a temporary folder, where they write lists, make reads
 * fail and look in the log for the reason.
 */
#include "level-content/WordList.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"

namespace {

// Lists are numbered from 1 straight through the levels, five to a level: level 3, set 4 gives 3 *
// 5 + 4 + 1 = 20. Photos start again in each level, so the same set shows photo 5.
TEST(WordList, ResourceNames) {
  struct Case {
    int level, wordSet, language;
    const char* words;
    const char* photo;
  };
  const Case cases[] = {
      {0, 0, 0, "level_0/text/en_1", "level_0/image/1_h"},
      {3, 4, 5, "level_3/text/ge_20", "level_3/image/5_h"},
      {2, 0, 3, "level_2/text/sp_11", "level_2/image/1_h"},
      {0, 4, 2, "level_0/text/ru_5", "level_0/image/5_h"},
      {1, 0, 1, "level_1/text/fr_6", "level_1/image/1_h"},
      {20, 4, 6, "level_20/text/it_105", "level_20/image/5_h"},
      {20, 0, 4, "level_20/text/pt_101", "level_20/image/1_h"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WordListPath(c.level, c.wordSet, c.language), c.words);
    EXPECT_EQ(PhotoPath(c.level, c.wordSet), c.photo);
  }
}

// Valid are levels 0 to 20, sets 0 to 4 and languages 0 to 6. The values just outside give an
// empty name and a log line with the offending number.
TEST(WordList, IndexesOutOfRangeNameNothing) {
  platform::LogCapture log;
  EXPECT_EQ(WordListPath(21, 0, 0), "");
  EXPECT_EQ(WordListPath(-1, 0, 0), "");
  EXPECT_EQ(WordListPath(0, 5, 0), "");
  EXPECT_EQ(WordListPath(0, -1, 0), "");
  EXPECT_EQ(WordListPath(0, 0, 7), "");
  EXPECT_EQ(PhotoPath(21, 0), "");
  EXPECT_EQ(PhotoPath(0, 5), "");
  EXPECT_TRUE(log.Contains("level 21"));
  EXPECT_TRUE(log.Contains("language 7"));
}

// Blanks are trimmed at the two ends of the whole text, not around each word, and a leading byte
// order mark is dropped. Characters are letters, not bytes: "ÉTÉ,ЁЖ" counts 3 + 2 = 5. Empty
// pieces stay, so even an empty text gives one empty word.
TEST(WordList, ParsingKeepsPiecesAsTheyStand) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
    int characters;
  };
  const Case cases[] = {
      {" CAT,DOG,SUN\n", {"CAT", "DOG", "SUN"}, 9},
      {"CAT, DOG", {"CAT", " DOG"}, 7},
      {"CAT,DOG,", {"CAT", "DOG", ""}, 6},
      {"cat,dog", {"cat", "dog"}, 6},  // lower case is read unchanged
      {"ÉTÉ,ЁЖ", {"ÉTÉ", "ЁЖ"}, 5},
      {",,A", {"", "", "A"}, 1},
      {"", {""}, 0},
      {" \r\n", {""}, 0},
      {"\xEF\xBB\xBF"
       "CAT,DOG",
       {"CAT", "DOG"},
       6},
      {"CAT \r\n,DOG", {"CAT \r\n", "DOG"}, 9},
  };
  for (const auto& c : cases) {
    const WordList list = ParseWordList(c.text);
    EXPECT_EQ(list.words, c.words) << c.text;
    EXPECT_EQ(list.characters, c.characters) << c.text;
  }
  EXPECT_EQ(ParseWordList("CAT, DOG").words[1].size(), 4u);
}

// The content path is shared by the whole process, so it is saved first and put back afterwards.
// The process number in the folder name keeps test programs running side by side apart.
class WordListFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = platform::Application::contentPath();
    dir_ = std::filesystem::temp_directory_path() /
           ("brivolan-wordlist-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    platform::MakeDirectories((dir_ / "level_3/text").string());
    platform::Application::SetContentPath(dir_.string());
  }
  void TearDown() override {
    platform::Application::SetContentPath(saved_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::string saved_;
};

TEST_F(WordListFiles, LoadsTheListOfTheWordSet) {
  ASSERT_TRUE(
      platform::WriteFileAtomic((dir_ / "level_3/text/ge_20.txt").string(), "HUND,KATZE,MÄUSE\n"));
  const auto list = LoadWordList(3, 4, 5);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->words, (std::vector<std::string>{"HUND", "KATZE", "MÄUSE"}));
  // 4 + 5 + 5 letters: Ä counts once despite its two bytes, and the final line break is trimmed.
  EXPECT_EQ(list->characters, 14);
}

// The longest list the content rules allow (nine words of twelve letters, Cyrillic letters of two
// bytes each) is read whole, with no limit of its own on a word's length.
TEST_F(WordListFiles, TheLongestListTheContentAllowsIsReadWhole) {
  std::vector<std::string> words;
  std::string text;
  for (int i = 0; i < 9; ++i) {
    std::string word;
    for (int letter = 0; letter < 12; ++letter) word += letter == 0 ? "Д" : "Ж";
    word += std::to_string(i);  // a digit keeps the words apart; the reader does not mind it
    words.push_back(word);
    text += (i ? "," : "") + word;
  }
  ASSERT_TRUE(platform::WriteFileAtomic((dir_ / "level_3/text/ru_20.txt").string(), text));
  const auto list = LoadWordList(3, 4, 2);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->words, words);
  // Twelve letters and the digit make 13 characters a word, 117 in all. In bytes a word takes 25,
  // so the text with its commas is 233 bytes long.
  EXPECT_EQ(list->characters, 9 * 13);
}

// A bad sector under the list.
std::string g_unreadable;
// Fails the reading of one file and lets its opening succeed. A plain function cannot capture the
// path, hence the global.
int Unreadable(platform::FileStep step, const std::string& path) {
  return step == platform::FileStep::Read && path == g_unreadable ? EIO : 0;
}

TEST_F(WordListFiles, AListThatCannotBeReadIsLoggedLikeAMissingOne) {
  const std::string list = (dir_ / "level_3/text/en_16.txt").string();
  for (bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "a folder" : "a bad sector");
    // Clears whatever the round before left, folder or file; remove_all takes both.
    std::filesystem::remove_all(list);
    if (folder) {
      std::filesystem::create_directory(list);
    } else {
      ASSERT_TRUE(platform::WriteFileAtomic(list, "CAT,DOG\n"));
      g_unreadable = list;
      platform::SetFileFaultHook(Unreadable);
    }
    platform::LogCapture log;
    EXPECT_FALSE(LoadWordList(3, 0, 0));
    platform::SetFileFaultHook(nullptr);
    EXPECT_TRUE(log.Contains("word list not found: level_3/text/en_16"));
  }
  EXPECT_TRUE(LoadWordList(3, 0, 0));  // the same file, readable again
}

TEST_F(WordListFiles, MissingListIsLoggedWithItsPath) {
  platform::LogCapture log;
  EXPECT_FALSE(LoadWordList(3, 0, 0));
  EXPECT_TRUE(log.Contains("word list not found: level_3/text/en_16"));
  EXPECT_FALSE(LoadWordList(30, 0, 0));
}

// A list is refused by its size before it is read: nine words of nine letters are a few hundred
// bytes, and a list of megabytes would cost the board its memory and time.
TEST_F(WordListFiles, ListsLargerThanAnyWordListAreNotRead) {
  struct Case {
    std::uintmax_t bytes;
    bool loaded;
  };
  const std::string file = (dir_ / "level_3/text/ge_20.txt").string();
  // The limit itself must still load and one byte more must not. The last size, 20u << 20, is 20
  // MiB.
  for (const Case c : {Case{kMaxWordListBytes, true}, Case{kMaxWordListBytes + 1, false},
                       Case{20u << 20, false}}) {
    // The words and then blanks up to the size: trimmed away when the list is read.
    std::string text = "HUND,KATZE";
    text.resize(c.bytes, ' ');
    ASSERT_TRUE(platform::WriteFileAtomic(file, text));
    platform::LogCapture log;
    const auto list = LoadWordList(3, 4, 5);
    EXPECT_EQ(list.has_value(), c.loaded) << c.bytes;
    if (c.loaded) {
      EXPECT_EQ(list->words, (std::vector<std::string>{"HUND", "KATZE"}));
    } else {
      EXPECT_TRUE(log.Contains("word list too large: level_3/text/ge_20 (" +
                               std::to_string(c.bytes) + " bytes, at most 4096)"))
          << log.Text();
    }
  }
}

}  // namespace
