// How the board shares its height, over every word set the game ships, in every language, at
// the heights of a 9:16 and a 9:20 phone.
#include "board/BoardLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Utf8.h"
#include "platform/io/ImageHeader.h"

namespace fs = std::filesystem;

namespace {

struct WordSet {
  std::string file;
  std::vector<int> letters;
  int tiles = 0;  // with the most decoys a board can draw
  float aspect = 0;
};

// Every shipped word list with the photo it goes with.
std::vector<WordSet> ShippedWordSets() {
  std::vector<WordSet> sets;
  const fs::path content = fs::path(BRIVOLAN_SOURCE_DIR) / "content";
  for (int level = 0; level < 21; ++level) {
    const fs::path dir = content / ("level_" + std::to_string(level));
    for (const auto& entry : fs::directory_iterator(dir / "text")) {
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      WordSet set;
      set.file = entry.path().filename().string();
      std::string word;
      int total = 0;
      for (std::stringstream list(text.str()); std::getline(list, word, ',');) {
        while (!word.empty() && (word.back() == '\n' || word.back() == '\r')) word.pop_back();
        if (word.empty()) continue;
        set.letters.push_back(static_cast<int>(utf8::CountCodePoints(word)));
        total += set.letters.back();
      }
      // Words cut in pairs past 25 letters, with up to 10 decoys; single letters and 5 below.
      for (int n : set.letters) set.tiles += total > 25 ? (n + 1) / 2 : n;
      set.tiles += total > 25 ? 10 : 5;
      const std::string name = set.file.substr(set.file.find('_') + 1);
      const int number = std::stoi(name) - level * 5;
      if (auto size = platform::ReadImageSize(
              (dir / "image" / (std::to_string(number) + "_h.jpg")).string()))
        set.aspect = static_cast<float>(size->width) / size->height;
      set.file = "level_" + std::to_string(level) + "/" + set.file;
      sets.push_back(set);
    }
  }
  return sets;
}

// The parts follow each other down the column without overlapping, inside the room between
// the top bar and the hint offers.
void ExpectInOrder(const BoardLayout::Plan& p, float height) {
  EXPECT_GE(p.photoTop, BoardLayout::kContentTop);
  EXPECT_LE(p.photoTop + p.photoHeight, p.slotsTop);
  EXPECT_LE(p.slotsTop + p.slotsHeight, p.hintTop);
  EXPECT_LE(p.hintTop + BoardLayout::kHintLineHeight, p.fieldTop);
  EXPECT_LE(p.fieldTop + BoardLayout::kFieldHeight, p.gridTop);
  EXPECT_LE(p.gridTop + p.gridHeight, height - BoardLayout::kBottomReserved + 0.5f);
}

TEST(BoardLayoutTest, EveryShippedWordSetShowsAllItsStandardTilesOnAPhone) {
  const auto sets = ShippedWordSets();
  ASSERT_GT(sets.size(), 700u);
  for (float height : {1920.f, 2400.f}) {
    for (const WordSet& set : sets) {
      SCOPED_TRACE(set.file + " at " + std::to_string(static_cast<int>(height)));
      const auto p = BoardLayout::PlanFor(height, set.letters, set.tiles, false, set.aspect);
      EXPECT_FALSE(p.scrolls);
      EXPECT_GE(p.tile, BoardLayout::kSmallestTile);
      EXPECT_GE(p.tileRows * p.columns, set.tiles);
      // The photo keeps a part of the screen, and the slots at most three rows.
      EXPECT_GE(p.photoHeight, height > 2000 ? 400 : 170);
      EXPECT_LE(p.slotRows, set.letters.size() <= 4 ? 2 : 3);
      EXPECT_GE(p.square, BoardLayout::kSmallestSquare);
      ExpectInOrder(p, height);
    }
  }
}

TEST(BoardLayoutTest, BigTilesAreAsLargeAsFitAndCutARowWhenTheyCannotAllShow) {
  struct Case {
    int tiles;
    float height;
    bool scrolls;
  };
  const std::vector<int> words = {5, 6, 4, 7, 5};
  for (const Case c : {Case{8, 2400, false}, Case{16, 2400, false}, Case{36, 1920, true},
                       Case{36, 2400, false}, Case{48, 2400, true}}) {
    SCOPED_TRACE(std::to_string(c.tiles) + " tiles at " + std::to_string(c.height));
    const auto p = BoardLayout::PlanFor(c.height, words, c.tiles, true, 4.f / 3);
    const auto standard = BoardLayout::PlanFor(c.height, words, c.tiles, false, 4.f / 3);
    EXPECT_GE(p.tile, BoardLayout::kSmallestBigTile);
    EXPECT_GT(p.tile, standard.tile);
    EXPECT_EQ(p.scrolls, c.scrolls);
    ExpectInOrder(p, c.height);
    if (p.scrolls) {
      // The grid scrolls anyway: the photo keeps its fair share, or what two rows leave it.
      EXPECT_TRUE(p.photoHeight >= 0.3f * c.height ||
                  p.gridHeight < 2.5f * (p.tile + BoardLayout::kTileSpacing))
          << p.photoHeight;
      // A part of the cut row shows under the whole ones.
      const float pitch = p.tile + BoardLayout::kTileSpacing;
      const float cut = std::fmod(p.gridHeight - BoardLayout::kGridPadding, pitch);
      EXPECT_GT(cut, 0.25f * p.tile);
      EXPECT_LT(cut, 0.75f * p.tile);
    }
  }
}

TEST(BoardLayoutTest, ACrowdedBoardWithBigTilesStillShowsTwoWholeRows) {
  const auto p = BoardLayout::PlanFor(1920, std::vector<int>(9, 6), 36, true, 4.f / 3);
  ASSERT_TRUE(p.scrolls);
  EXPECT_GE(p.gridHeight, 2 * (p.tile + BoardLayout::kTileSpacing));
  EXPECT_GE(p.photoHeight, 170);
  ExpectInOrder(p, 1920);
}

TEST(BoardLayoutTest, ThePhotoTakesNoMoreThanItsShapeNeeds) {
  const std::vector<int> words = {3, 3, 3};
  const auto wide = BoardLayout::PlanFor(2400, words, 12, false, 2.f);
  EXPECT_FLOAT_EQ(wide.photoHeight, BoardLayout::kWidth / 2);
  // What it leaves goes to bigger tiles first, then to the gaps.
  EXPECT_FLOAT_EQ(wide.tile, BoardLayout::kLargestTile);
  ExpectInOrder(wide, 2400);
  const auto tall = BoardLayout::PlanFor(2400, words, 12, false, 0.75f);
  EXPECT_GT(tall.photoHeight, wide.photoHeight);
}

TEST(BoardLayoutTest, SlotsFitTheirWordsAndNineWordsStillFitThreeRows) {
  const std::vector<int> nine(9, 6);
  const auto p = BoardLayout::PlanFor(1920, nine, 30, false, 1.5f);
  EXPECT_EQ(p.slotRows, 3);
  ASSERT_EQ(p.slotWidths.size(), 9u);
  for (float w : p.slotWidths) EXPECT_GE(w, BoardLayout::SlotWidth(6, p.square));
  // A twelve-letter word has room in its slot, and a few words get the largest squares.
  const auto longWord = BoardLayout::PlanFor(1920, {12, 4}, 16, false, 1.5f);
  EXPECT_GE(longWord.square, 56);
  EXPECT_LE(longWord.slotWidths[0], BoardLayout::kWidth);
  EXPECT_EQ(longWord.slotRows, 1);
}

}  // namespace
