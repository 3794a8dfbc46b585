// The states of the board's tiles are told apart without their colours: outline weight, the
// corner badge and its glyph, and whether a tile lies flat. A player who cannot tell the
// selection colour from the hint colour still sees which tile is which.
#include <map>
#include <string>
#include <tuple>

#include "BoardFixture.h"
#include "localisation/GameTables.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Graphics.h"

using namespace boardtest;

namespace {
// What a tile shows apart from its colours.
using Look = std::tuple<float /*outline*/, bool /*badge*/, std::string /*glyph*/, float /*alpha*/,
                        float /*shadow*/>;
Look LookOf(const BoardTile* tile) {
  const platform::GameObject* mark = tile->mark();
  const bool badge = mark && mark->activeSelf();
  std::string glyph;
  if (badge)
    if (auto* t = mark->GetComponentInChildren<platform::Text>(true)) glyph = t->text;
  return {tile->border->outline, badge, glyph, tile->gameObject()->alpha, tile->background->shadow};
}
}  // namespace

TEST_F(BoardTest, EveryTileStateLooksDifferentWithoutItsColours) {
  SaveRecord record;
  record.coins = 1000;
  WriteSave(record);
  WriteWords("CAT,DOG,EMU");
  Load();
  ASSERT_TRUE(board()->built());
  engine.Advance(1.0);  // the start clips end

  Solve(0);  // CAT: its letter tiles are used up, its slot carries the solved mark
  BoardTile* used = TilesOf(0)[0];
  BoardTile* solved = TilesOf(0, true).back();
  // The length tile of DOG arms the next hint, which marks D and the length tile.
  Press(TilesOf(1, true).back());
  hints()->BuySmallHint();
  BoardTile* hinted = TilesOf(1)[0];
  BoardTile* selected = TilesOf(2)[0];  // E, pressed
  Press(selected);
  BoardTile* selectedAndHinted = hinted;
  BoardTile* free = TilesOf(2)[1];
  ASSERT_TRUE(hinted->hinted());
  Press(selectedAndHinted);  // now D is both selected and marked
  engine.Advance(1.0);       // the clips of the presses and the hint end

  const std::map<std::string, BoardTile*> states = {
      {"free", free}, {"selected", selected}, {"hinted and selected", selectedAndHinted},
      {"used", used}, {"solved", solved},
  };
  // The word slots among themselves: untouched, armed for the next hint, solved.
  BoardTile* freeSlot = TilesOf(2, true).back();
  BoardTile* armedSlot = TilesOf(1, true).back();
  EXPECT_TRUE(armedSlot->hinted());
  EXPECT_NE(LookOf(freeSlot), LookOf(armedSlot));
  EXPECT_NE(LookOf(freeSlot), LookOf(solved));
  EXPECT_NE(LookOf(armedSlot), LookOf(solved));
  EXPECT_TRUE(selected->selected);
  EXPECT_TRUE(selectedAndHinted->selected && selectedAndHinted->hinted());
  for (auto a = states.begin(); a != states.end(); ++a)
    for (auto b = std::next(a); b != states.end(); ++b)
      EXPECT_NE(LookOf(a->second), LookOf(b->second)) << a->first << " and " << b->first;

  // And a hint mark alone differs from a selection alone.
  Press(selectedAndHinted);
  EXPECT_FALSE(selectedAndHinted->selected);
  EXPECT_NE(LookOf(selectedAndHinted), LookOf(selected));
  EXPECT_NE(LookOf(selectedAndHinted), LookOf(free));

  // Every label reads on its own tile, whatever the state.
  for (const auto& [name, tile] : states)
    EXPECT_GE(platform::ContrastRatio(tile->label->color, tile->background->color), 4.5f) << name;
}
