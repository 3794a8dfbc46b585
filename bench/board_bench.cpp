// The board's per-frame step with nothing to match, and one press on a letter tile, on the
// game's own board scene over a temporary content and data folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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

struct Board {
  Board() {
    std::string pattern = (fs::temp_directory_path() / "brivolan-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
    fs::create_directories(fs::path(dir) / "content/level_0/text");
    std::ofstream(fs::path(dir) / "content/level_0/text/en_1.txt") << "CAT,DOG,COW,HORSE,SHEEP";
    platform::Application::SetContentPath(dir + "/content");
    platform::Application::SetPersistentDataPath(dir + "/data");
    platform::Log::SetSink([](platform::LogLevel, std::string_view) {}, true);
    platform::Random::InitState(1);
    scenes::SetStartSelection(0, 0, 0);
    SaveRecord().Save();
    engine.RegisterScene(2, scenes::BuildBoardScene);
    engine.LoadSceneImmediately(2);
    engine.Frame(0);
    board = platform::FindObject("Board")->GetComponent<BoardController>();
  }
  ~Board() {
    platform::Log::ClearSink();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string dir;
  platform::Engine engine;
  BoardController* board = nullptr;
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
