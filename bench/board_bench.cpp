// The board's per-frame step with nothing to match, and one press on a letter tile, on the
// game's own board scene over a temporary content and data folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BenchBoard.h"
#include "board/BoardController.h"
#include "board/BoardTile.h"
#include "board/LetterTiles.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/Application.h"
#include "platform/ui/Controls.h"
#include "saved-state/SaveRecord.h"
#include "scenes/Scenes.h"

namespace {
namespace fs = std::filesystem;

// The first level's board.
struct Board : BenchBoard {
  Board() : BenchBoard(0) {}
};

void BM_BoardFrameNothingToMatch(benchmark::State& state) {
  Board b;
  b.board->letterTiles->assembledText->text = "XYZ";
  for (auto _ : state) b.board->Update();
  state.SetLabel("target < 5 us");
}
BENCHMARK(BM_BoardFrameNothingToMatch);

// One press toggles the tile: selection, colours, the assembled text, the press clip, the click.
void BM_TapOnATile(benchmark::State& state) {
  Board b;
  auto* tile = b.board->tiles.front()->GetComponent<BoardTile>();
  auto* button = tile->gameObject()->GetComponent<platform::Button>();
  for (auto _ : state) button->Press();
  state.SetLabel("target < 100 us");
}
BENCHMARK(BM_TapOnATile);

}  // namespace
