// The credits window of the start screen: reading the credits text, estimating how tall each
// entry is, and the window a player opens and closes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameTestSupport.h"
#include "localisation/GameTables.h"
#include "menus/CreditsWindow.h"
#include "platform/core/Utf8.h"
#include "platform/io/Resources.h"
#include "platform/ui/EventSystem.h"

using gametest::GameTest;

namespace {

TEST(CreditsText, BlocksBecomeEntries) {
  struct Case {
    const char* text;
    std::vector<CreditEntry> want;
  } cases[] = {
      {"A\nx\ny\n\nB\nz\n", {{"A", "x\ny"}, {"B", "z"}}},
      // Windows line ends, blanks round the lines and runs of blank lines.
      {"\r\n\r\n A \r\n x\t\r\n\r\n\r\nB\r\n", {{"A", "x"}, {"B", ""}}},
      {"only a heading", {{"only a heading", ""}}},
      {"", {}},
      {"\n \n\t\n", {}},
  };
  for (const auto& c : cases) {
    const auto got = ParseCredits(c.text);
    ASSERT_EQ(got.size(), c.want.size()) << c.text;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].heading, c.want[i].heading) << c.text;
      EXPECT_EQ(got[i].body, c.want[i].body) << c.text;
    }
  }
}

TEST(CreditsText, WrappedLinesCountWordsAndLineBreaks) {
  struct Case {
    const char* text;
    int width;
    int lines;
  } cases[] = {
      {"", 10, 0},
      {"abc", 10, 1},
      {"aaa bbb ccc", 7, 2},  // "aaa bbb" fills the first line exactly
      {"aaa bbb ccc", 6, 3},
      {"a\nb\nc", 10, 3},
      {"abcdefghijklmnopqrstuvwxy", 10, 3},  // a word longer than the line takes whole lines
      {"привет мир", 6, 2},                  // code points, not bytes
  };
  for (const auto& c : cases) EXPECT_EQ(WrappedLines(c.text, c.width), c.lines) << c.text;
}

// Removes the line breaks BreakLongWords put in: the original text must come back.
std::string Joined(const std::string& broken, const std::string& original) {
  std::string out;
  size_t j = 0;
  for (char c : broken) {
    if (c == '\n' && (j >= original.size() || original[j] != '\n')) continue;
    out += c;
    ++j;
  }
  return out;
}

int LongestLine(const std::string& text) {
  int longest = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    longest = std::max(longest, utf8::CountCodePoints(line));
  return longest;
}

TEST(CreditsText, LongWordsAreCutAfterASeparator) {
  const std::string address = "Source: https://commons.wikimedia.org/wiki/File:A_posing_kitten.jpg";
  const std::string broken = BreakLongWords(address, 34);
  EXPECT_EQ(Joined(broken, address), address);
  // A cut at 34 letters would fall inside "wiki": it moves back to the '/' after the host.
  EXPECT_EQ(broken, "Source: https://commons.wikimedia.org/\nwiki/File:A_posing_kitten.jpg");
  // Without a separator near the end, the cut falls at the width.
  EXPECT_EQ(BreakLongWords("abcdefghijklmnopqrstuvwxyz", 10), "abcdefghij\nklmnopqrst\nuvwxyz");
  EXPECT_LE(LongestLine(BreakLongWords("abcdefghijklmnopqrstuvwxyz", 10)), 10);
  // Short words are left alone, and so are the line breaks already there.
  EXPECT_EQ(BreakLongWords("a short line\nand another", 30), "a short line\nand another");
}

TEST(CreditsText, EveryLineOfTheShippedCreditsFitsOnceBroken) {
  std::ifstream file(std::string(BRIVOLAN_SOURCE_DIR) + "/content/credits.txt");
  std::stringstream text;
  text << file.rdbuf();
  const auto entries = ParseCredits(text.str());
  ASSERT_GT(entries.size(), 105u) << "every photo and the fonts and sounds";
  for (const auto& entry : entries) {
    const std::string broken = BreakLongWords(entry.body, 54);
    EXPECT_EQ(Joined(broken, entry.body), entry.body);
    for (std::istringstream in(broken); in;) {
      std::string line;
      std::getline(in, line);
      std::istringstream words(line);
      for (std::string word; words >> word;)
        EXPECT_LE(utf8::CountCodePoints(word), 54) << entry.heading << ": " << word;
    }
  }
}

class CreditsScreen : public GameTest {
 protected:
  void Open(int language) {
    platform::Application::SetContentPath(std::string(BRIVOLAN_SOURCE_DIR) + "/content");
    platform::Resources::ClearCache();
    SaveWithLanguage(language);
    Languages::current = language;
    Start(3);
    credits = engine.activeScene()->root()->Find("CreditsList")->GetComponent<CreditsWindow>();
    ASSERT_NE(credits, nullptr);
  }
  CreditsWindow* credits = nullptr;
};

TEST_F(CreditsScreen, OpensWithEveryEntryAndClosesWithTheBackKey) {
  Open(5);
  const std::string title(GameTables::credits[5]);
  EXPECT_FALSE(credits->window->activeSelf());
  Press(title);
  EXPECT_TRUE(credits->window->activeSelf());
  const auto text = platform::Resources::LoadText("credits");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(credits->entryCount(), static_cast<int>(ParseCredits(*text).size()));
  EXPECT_EQ(credits->list->childCount(), credits->entryCount());
  EXPECT_TRUE(Shows("Photo: level 1, word set 1"));
  engine.Layout();
  EXPECT_GT(credits->scroll->maxScroll(), 10000) << "a long list in a window: it scrolls";
  // A finger's drag up the list scrolls it.
  platform::EventSystem events(engine);
  engine.PushPointer({platform::PointerPhase::Down, {540, 1200}, 0});
  engine.Frame(1.0 / 60.0);
  engine.PushPointer({platform::PointerPhase::Move, {540, 700}, 0});
  engine.Frame(1.0 / 60.0);
  engine.PushPointer({platform::PointerPhase::Up, {540, 700}, 0});
  Frames(30);
  EXPECT_GE(credits->scroll->scrollY, 400);
  EXPECT_TRUE(credits->window->activeSelf()) << "a drag is no press on what lies beneath";
  Back();
  Frames(30);  // the closing clip
  EXPECT_FALSE(credits->window->activeSelf());
  EXPECT_EQ(engine.activeSceneIndex(), 3) << "the back key closed the window, not the screen";
  // A second opening shows the same list from its top, not a second copy.
  credits->scroll->scrollY = 500;
  Press(title);
  EXPECT_EQ(credits->list->childCount(), credits->entryCount());
  EXPECT_EQ(credits->scroll->scrollY, 0);
}

TEST_F(CreditsScreen, AMissingTextIsLoggedAndTheWindowSaysWhereTheCreditsAre) {
  Open(0);
  credits->resource = "no-such-credits";
  platform::LogCapture log;
  Press(std::string(GameTables::credits[0]));
  EXPECT_TRUE(log.Contains("credits: the text resource 'no-such-credits' is missing"))
      << log.Text();
  EXPECT_EQ(credits->entryCount(), 1);
  EXPECT_TRUE(credits->window->activeSelf());
  bool mentions = false;
  engine.ForEachActive([&](platform::GameObject& o) {
    if (auto* t = o.GetComponent<platform::Text>();
        t && t->text.find("CREDITS.md") != std::string::npos)
      mentions = true;
  });
  EXPECT_TRUE(mentions);
}

}  // namespace
