// Records far larger than any the game writes (a forged or damaged save file): the board opens
// on them, a word-length tile and a small hint answer at once, and what the board shows stays
// within what a board can hold.
#include <algorithm>
#include <climits>
#include <functional>

#include "../board/BoardFixture.h"
#include "platform/core/Utf8.h"

using namespace boardtest;

namespace {

struct OversizedCase {
  const char* name;
  std::function<void(SaveRecord&)> fill;  // the English lists of the record on disk
  const char* lineAfterTilePress;         // the hint line once word 0's length tile is pressed
  const char* lineAfterSmallHint;         // and after a small hint; null: not checked
};
void PrintTo(const OversizedCase& c, std::ostream* os) {
  *os << c.name;
}

class OversizedRecordTest : public BoardTest, public ::testing::WithParamInterface<OversizedCase> {
 protected:
  std::vector<BoardTile*> DecoyTiles() const { return TilesOf(BoardTile::kDecoy); }
};

TEST_P(OversizedRecordTest, TheBoardOpensAndAnswersAtOnce) {
  const OversizedCase& c = GetParam();
  WriteWords("CAT,PAW,EAR");
  {
    SaveRecord record;
    c.fill(record);
    WriteSave(record);
  }
  HangGuard guard(c.name);
  Load();
  ASSERT_TRUE(board()->built());
  const auto decoys = DecoyTiles();
  EXPECT_LE(decoys.size(), 64u);
  for (auto* p : decoys) {
    const int letters = utf8::CountCodePoints(p->label->text);
    EXPECT_TRUE(letters == 1 || letters == 2) << p->label->text.size() << " bytes";
  }
  engine.Advance(1.0);
  Press(TilesOf(0, true).back());
  EXPECT_EQ(hints()->hintLine->text, c.lineAfterTilePress);
  hints()->BuySmallHint();
  Frame();
  if (c.lineAfterSmallHint) {
    EXPECT_EQ(hints()->hintLine->text, c.lineAfterSmallHint);
  }
  // Whatever a hint wrote is the bounded record, not the oversized one.
  const SaveRecord saved = Saved();
  EXPECT_LE(saved.decoys[0].size(), 64u);
  EXPECT_LE(saved.smallHintWords[0].size(), 3u);
  EXPECT_LE(saved.smallHintReach[0].size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Records, OversizedRecordTest,
    ::testing::Values(
        // One decoy of a megabyte: a decoy is a slice of one or two letters.
        OversizedCase{"megabyte_decoy",
                      [](SaveRecord& r) { r.decoys[0] = {std::string(1 << 20, 'A')}; }, "",
                      nullptr},
        OversizedCase{"hundred_thousand_decoys",
                      [](SaveRecord& r) { r.decoys[0].assign(100000, "A"); }, "", nullptr},
        OversizedCase{"million_decoys", [](SaveRecord& r) { r.decoys[0].assign(1000000, "Z"); }, "",
                      nullptr},
        // The first slice of word 0 bought, listed a million times: shown once, and the next
        // small hint sells the second slice.
        OversizedCase{"million_equal_small_hints",
                      [](SaveRecord& r) {
                        r.smallHintWords[0].assign(1000000, 0);
                        r.smallHintReach[0].assign(1000000, 0);
                      },
                      "C", "CA"},
        // A reach no word has counts as every slice of CAT bought: its tile shows it whole, and
        // the small hint that goes on with it has nothing more to show.
        OversizedCase{"reach_int_max",
                      [](SaveRecord& r) {
                        r.smallHintWords[0] = {0};
                        r.smallHintReach[0] = {INT_MAX};
                      },
                      "CAT", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
