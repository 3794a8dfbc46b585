// Cutting words into tiles, the decoys and the selection, on the game's own board scene.
#include <algorithm>
#include <set>

#include "../board/BoardFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Accessibility.h"

using namespace boardtest;

namespace {
int Decoys(const BoardController& board) {
  return static_cast<int>(std::count_if(board.tiles.begin(), board.tiles.end(), [](auto* o) {
    return o->template GetComponent<BoardTile>()->wordIndex == BoardTile::kDecoy;
  }));
}
}  // namespace

struct SliceCase {
  const char* name;
  const char* words;
  const char* code;
  int language;
  std::vector<std::vector<std::string>> slices;  // tile labels per word, in word order
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SliceCase& c, std::ostream* os) {
  *os << c.name;
}

class SliceTest : public BoardTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(SliceTest, WordsAreCutByCharactersIntoUpperCaseTiles) {
  const SliceCase& c = GetParam();
  scenes::SetStartSelection(0, c.language, 0);
  WriteWords(c.words, 0, 0, c.code);
  Load();
  ASSERT_TRUE(board()->built());
  for (size_t w = 0; w < c.slices.size(); ++w)
    EXPECT_EQ(Labels(TilesOf(static_cast<int>(w))), c.slices[w]) << "word " << w;
  // The list holds the letter tiles word by word, then the decoys, then one length tile per word.
  const auto& all = board()->tiles;
  size_t at = 0;
  for (size_t w = 0; w < c.slices.size(); ++w)
    for (size_t s = 0; s < c.slices[w].size(); ++s, ++at)
      EXPECT_EQ(Tile(all[at])->wordIndex, static_cast<int>(w));
  while (at < all.size() && Tile(all[at])->wordIndex == BoardTile::kDecoy) ++at;
  for (size_t w = 0; w < c.slices.size(); ++w, ++at) {
    ASSERT_LT(at, all.size());
    EXPECT_EQ(Tile(all[at])->kind, "image");
    EXPECT_EQ(Tile(all[at])->wordIndex, static_cast<int>(w));
  }
  EXPECT_EQ(at, all.size());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SliceTest,
    ::testing::Values(
        SliceCase{"one_letter",
                  "CAT,DOG,SUN",
                  "en",
                  0,
                  {{"C", "A", "T"}, {"D", "O", "G"}, {"S", "U", "N"}}},
        // Slices keep the list's case; the labels are upper-cased, Cyrillic ё included.
        SliceCase{"cyrillic_lower_case", "ёж,кот", "ru", 2, {{"Ё", "Ж"}, {"К", "О", "Т"}}},
        // 26 letters: two-letter slices, an odd word ends in a single letter, a one-letter word
        // is one tile.
        SliceCase{"two_letter_odd",
                  "HOUSE,TREE,A,MOUNTAINS,BRIDGES",
                  "en",
                  0,
                  {{"HO", "US", "E"},
                   {"TR", "EE"},
                   {"A"},
                   {"MO", "UN", "TA", "IN", "S"},
                   {"BR", "ID", "GE", "S"}}},
        SliceCase{"two_letter_cyrillic",
                  "ЯБЛОКО,ГРУША,ЛИМОН,ВИШНЯ,БАНАНЫ",
                  "ru",
                  2,
                  {{"ЯБ", "ЛО", "КО"},
                   {"ГР", "УШ", "А"},
                   {"ЛИ", "МО", "Н"},
                   {"ВИ", "ШН", "Я"},
                   {"БА", "НА", "НЫ"}}},
        SliceCase{"two_letter_accented",
                  "ÉTÉ,ÇA,FORÊTS,CHÂTEAUX,PÂTISSERIE",
                  "fr",
                  1,
                  {{"ÉT", "É"},
                   {"ÇA"},
                   {"FO", "RÊ", "TS"},
                   {"CH", "ÂT", "EA", "UX"},
                   {"PÂ", "TI", "SS", "ER", "IE"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, DecoyCountsStayInTheirRangeAndCopyRealSlices) {
  struct Mode {
    const char* words;
    int low, high;
  };
  for (const Mode& mode :
       {Mode{"CAT,DOG,SUN", 3, 5}, Mode{"HOUSE,TREE,A,MOUNTAINS,BRIDGES", 5, 10}}) {
    WriteWords(mode.words);
    std::set<int> seen;
    for (int seed = 1; seed <= 60; ++seed) {
      WriteSave(SaveRecord{});  // no decoys remembered yet
      platform::Random::InitState(static_cast<std::uint64_t>(seed));
      Load();
      const int decoys = Decoys(*board());
      EXPECT_GE(decoys, mode.low) << mode.words << " seed " << seed;
      EXPECT_LE(decoys, mode.high) << mode.words << " seed " << seed;
      seen.insert(decoys);
      std::vector<std::string> labels;
      for (auto& s : text()->slicePool) labels.push_back(s);
      for (auto* p : TilesOf(BoardTile::kDecoy))
        EXPECT_NE(std::find(labels.begin(), labels.end(), p->label->text), labels.end());
      // The decoys are remembered for the word set, in creation order.
      EXPECT_EQ(Saved().decoys[0], Labels(TilesOf(BoardTile::kDecoy)));
    }
    EXPECT_EQ(*seen.begin(), mode.low) << mode.words;
    EXPECT_GT(seen.size(), 1u) << mode.words;
  }
}

TEST_F(BoardTest, AReloadedBoardShowsTheSameDecoysInTheSameOrder) {
  WriteWords("HOUSE,TREE,A,MOUNTAINS,BRIDGES");
  Load();
  const auto first = Labels(TilesOf(BoardTile::kDecoy));
  ASSERT_FALSE(first.empty());
  for (std::uint64_t seed : {11u, 12u, 13u}) {
    platform::Random::InitState(seed);
    Load();
    EXPECT_EQ(Labels(TilesOf(BoardTile::kDecoy)), first);
  }
}

TEST_F(BoardTest, TheFirstEqualEntryLeavesTheSelection) {
  WriteWords("ANNA,XY");
  Load();
  auto anna = TilesOf(0);  // A N N A
  Press(anna[0]);
  Press(anna[1]);
  Press(anna[3]);
  EXPECT_EQ(text()->assembledText->text, "ANA");
  // Pressing the second A removes the first "A" entry; the text keeps the other in its place.
  Press(anna[3]);
  EXPECT_EQ(text()->selection, (std::vector<std::string>{"N", "A"}));
  EXPECT_EQ(text()->assembledText->text, "NA");
  EXPECT_TRUE(anna[0]->selected);
  EXPECT_FALSE(anna[3]->selected);
  EXPECT_EQ(anna[3]->background->color, platform::Color::White());
  EXPECT_EQ(anna[3]->label->color, platform::Color::Black());
  EXPECT_EQ(anna[0]->background->color,
            TileColor(GameTables::tileColors[BoardController::colorIndex]));
  // The letters of a selected tile read on its colour.
  EXPECT_EQ(anna[0]->label->color, platform::InkOn(anna[0]->background->color));
  EXPECT_GE(platform::ContrastRatio(anna[0]->label->color, anna[0]->background->color), 4.5f);
  Frame();
  EXPECT_EQ(board()->solvedCount, 0);
}

TEST_F(BoardTest, TilesPressedInTheWrongOrderSolveNothing) {
  WriteWords("HOUSE,TREE,A,MOUNTAINS,BRIDGES");
  Load();
  auto house = TilesOf(0);  // HO US E
  Press(house[1]);
  Press(house[0]);
  Press(house[2]);
  Frame();
  EXPECT_EQ(text()->assembledText->text, "USHOE");
  EXPECT_EQ(board()->solvedCount, 0);
  EXPECT_TRUE(house[0]->selected);
}

TEST_F(BoardTest, AnEmptySlicePoolDrawsNoDecoysAndWritesNothing) {
  WriteWords("CAT");
  Load();
  std::filesystem::remove(SaveFile::SavePath());
  platform::LogCapture log;
  text()->slicePool.clear();
  const size_t before = board()->tiles.size();
  text()->AddDecoys({3, 4, 5});
  EXPECT_EQ(board()->tiles.size(), before);
  EXPECT_FALSE(std::filesystem::exists(SaveFile::SavePath()));
  EXPECT_TRUE(log.Contains("no slices"));
}
