// Opening the board, and pressing a word-length tile, on save files far larger than any the game
// writes (forged or damaged): the record is bounded when it is loaded, so each stays well under
// a second however large the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "board/BoardController.h"
#include "board/BoardTile.h"
#include "board/WordLengthTiles.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/Application.h"
#include "platform/ui/Controls.h"
#include "saved-state/SaveRecord.h"
#include "scenes/Scenes.h"

namespace {
namespace fs = std::filesystem;

struct OversizedBoard {
  explicit OversizedBoard(const std::function<void(SaveRecord&)>& fill) {
    std::string pattern = (fs::temp_directory_path() / "brivolan-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
    fs::create_directories(fs::path(dir) / "content/level_0/text");
    std::ofstream(fs::path(dir) / "content/level_0/text/en_1.txt") << "CAT,PAW,EAR";
    platform::Application::SetContentPath(dir + "/content");
    platform::Application::SetPersistentDataPath(dir + "/data");
    platform::Log::SetSink([](platform::LogLevel, std::string_view) {}, true);
    platform::Random::InitState(1);
    scenes::SetStartSelection(0, 0, 0);
    SaveRecord record;
    fill(record);
    record.Save();
    engine.RegisterScene(2, scenes::BuildBoardScene);
  }
  ~OversizedBoard() {
    platform::Log::ClearSink();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  BoardController* Open() {
    engine.LoadSceneImmediately(2);
    engine.Frame(0);
    return platform::FindObject("Board")->GetComponent<BoardController>();
  }
  std::string dir;
  platform::Engine engine;
};

void MillionDecoys(SaveRecord& r) {
  r.decoys[0].assign(1000000, "Z");
}
// Each record holds decoys: a board without them would draw some and write the bounded record,
// and the next run would read a small file.
void MillionSmallHints(SaveRecord& r) {
  r.smallHintWords[0].assign(1000000, 0);
  r.smallHintReach[0].assign(1000000, 0);
  r.decoys[0] = {"Q"};
}
void HugeReach(SaveRecord& r) {
  r.smallHintWords[0] = {0};
  r.smallHintReach[0] = {INT_MAX};
  r.decoys[0] = {"Q"};
}

// The floor: a record as a player's game writes it, with the word set's few decoys.
void PlayedRecord(SaveRecord& r) {
  r.decoys[0] = {"Q", "Z", "K", "X"};
  r.solvedWords[0] = {1};
}

void BM_OpenBoardOnAPlayedRecord(benchmark::State& state) {
  OversizedBoard b(PlayedRecord);
  for (auto _ : state) benchmark::DoNotOptimize(b.Open());
  state.SetLabel("floor");
}
BENCHMARK(BM_OpenBoardOnAPlayedRecord)->Unit(benchmark::kMillisecond);

void BM_OpenBoardOnAMillionDecoys(benchmark::State& state) {
  OversizedBoard b(MillionDecoys);
  for (auto _ : state) benchmark::DoNotOptimize(b.Open());
  state.SetLabel("target < 1 s");
}
BENCHMARK(BM_OpenBoardOnAMillionDecoys)->Unit(benchmark::kMillisecond);

void BM_OpenBoardOnAMillionSmallHints(benchmark::State& state) {
  OversizedBoard b(MillionSmallHints);
  for (auto _ : state) benchmark::DoNotOptimize(b.Open());
  state.SetLabel("target < 1 s");
}
BENCHMARK(BM_OpenBoardOnAMillionSmallHints)->Unit(benchmark::kMillisecond);

// The tile of a word listed a million times as hinted: the bought slice is shown once.
void BM_WordLengthTileOnAMillionSmallHints(benchmark::State& state) {
  OversizedBoard b(MillionSmallHints);
  BoardController* board = b.Open();
  platform::GameObject* tile = board->wordLengthTiles->lengthTiles.front();
  auto* button = tile->GetComponent<platform::Button>();
  for (auto _ : state) button->Press();
  state.SetLabel("target < 1 s");
}
BENCHMARK(BM_WordLengthTileOnAMillionSmallHints)->Unit(benchmark::kMillisecond);

void BM_WordLengthTileOnAHugeReach(benchmark::State& state) {
  OversizedBoard b(HugeReach);
  BoardController* board = b.Open();
  auto* button = board->wordLengthTiles->lengthTiles.front()->GetComponent<platform::Button>();
  for (auto _ : state) button->Press();
  state.SetLabel("target < 1 s");
}
BENCHMARK(BM_WordLengthTileOnAHugeReach)->Unit(benchmark::kMillisecond);

}  // namespace
