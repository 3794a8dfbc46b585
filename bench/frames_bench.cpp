// Frames of the real game drawn by the SDL backend on the headless 1080 x 1920 software surface:
// the board at rest, during a tile press and a word solve, the level selection while it
// scrolls; each beside the floor measured in the same run (a clear plus one full-screen blit)
// and beside the same frames repainted whole. One iteration is one frame: the engine's frame,
// the painter and the backend's present, timed by hand so that the steps between frames (a
// press, a new board) stay out of the figure. Also the peak memory that ten zoom cycles of the
// photo add. See bench/README.md.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "board/BoardController.h"
#include "board/BoardTile.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Painter.h"
#include "platform/ui/ScrollRect.h"
#include "saved-state/SaveRecord.h"
#include "scenes/GameSettings.h"
#include "scenes/RunState.h"
#include "scenes/Scenes.h"
#include "scenes/Theme.h"
#include "windows/PhotoViewer.h"

namespace {
namespace fs = std::filesystem;
using namespace platform;
using Clock = std::chrono::steady_clock;

constexpr int kBoardScene = 2, kLevelScene = 1;

// The game headless on the shipped content, a fresh data folder and a fixed seed.
class Game {
 public:
  explicit Game(int scene, bool repaintWhole = false) {
    std::string pattern = (fs::temp_directory_path() / "brivolan-frames-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    Application::SetContentPath(BRIVOLAN_SOURCE_DIR "/content");
    Application::SetPersistentDataPath(dir_);
    Log::SetSink([](LogLevel, std::string_view) {}, true);
    Resources::ClearCache();
    Random::InitState(1);
    scenes::ResetRunState();
    scenes::DeclareSettings();
    // The tenth level: past the first level's rules window, which would cover the board.
    scenes::SetStartSelection(9, 0, 0);
    FreshRecord();
    backend_ = CreateSdlBackend();
    BackendOptions options;
    options.headless = true;
    options.repaintWhole = repaintWhole;
    ok_ = backend_->Init(options);
    events_ = std::make_unique<EventSystem>(engine_);
    scenes::RegisterScenes(engine_);
    engine_.LoadSceneImmediately(scene);
    engine_.Frame(0);
    // Past the opening clips and the first photos: a screen at rest.
    for (int i = 0; i < 90; ++i) Frame();
  }
  ~Game() {
    events_.reset();
    backend_.reset();
    Log::ClearSink();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }
  Engine& engine() { return engine_; }
  // Nine levels done, nothing of the tenth: every board starts from the same word set.
  static void FreshRecord() {
    SaveRecord record;
    record.language = 0;
    record.completedLevels[0] = 9;
    record.Save();
  }

  // One frame; returns its seconds.
  double Frame() {
    const auto start = Clock::now();
    engine_.Frame(1.0 / 60);
    Painter painter(backend_->canvas());
    painter.Paint(engine_, theme::kBackground);
    backend_->Present();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!counting_) return seconds;
    const PaintStats s = backend_->paintStats();
    share_ += s.repaintedShare;
    longest_ = std::max(longest_, seconds);
    draws_ += s.draws;
    ++frames_;
    return seconds;
  }
  void Report(benchmark::State& state) const {
    if (frames_ == 0) return;
    state.counters["repainted_share"] = share_ / frames_;
    state.counters["draws_per_frame"] = static_cast<double>(draws_) / frames_;
    state.counters["longest_ms"] = longest_ * 1000;
  }
  // Frames between the timed ones (a new board being set up) stay out of the counters.
  void Count(bool on) { counting_ = on; }
  void ResetCounts() {
    share_ = 0;
    draws_ = 0;
    frames_ = 0;
    longest_ = 0;
  }

 private:
  std::string dir_;
  Engine engine_;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<EventSystem> events_;
  bool ok_ = false;
  double share_ = 0;
  long draws_ = 0;
  long frames_ = 0;
  double longest_ = 0;
  bool counting_ = true;
};

BoardController* Board() {
  GameObject* o = FindObject("Board");
  return o ? o->GetComponent<BoardController>() : nullptr;
}

// The floor: what any frame of a full screen costs at least on this surface.
void BM_FloorClearAndOneBlit(benchmark::State& state) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(picture, nullptr, 0xff406080u);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 29, 43, 83, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(picture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(screen);
  SDL_Quit();
}
BENCHMARK(BM_FloorClearAndOneBlit)->Unit(benchmark::kMillisecond);

// Argument: 1 repaints every frame whole, 0 only what changed.
void BM_BoardAtRest(benchmark::State& state) {
  Game game(kBoardScene, state.range(0) == 1);
  if (!game.ok()) return state.SkipWithError("no headless backend");
  game.ResetCounts();
  for (auto _ : state) state.SetIterationTime(game.Frame());
  game.Report(state);
}
BENCHMARK(BM_BoardAtRest)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A letter tile pressed every 15 frames (its press clip and colours, the assembled text); the
// same tile, so that it is chosen and let go in turn and no word is ever solved.
void BM_BoardTilePress(benchmark::State& state) {
  Game game(kBoardScene, state.range(0) == 1);
  BoardController* board = Board();
  if (!game.ok() || !board || board->tiles.empty()) return state.SkipWithError("no board");
  Button* tile = nullptr;
  for (GameObject* o : board->tiles)
    if (auto* t = o->GetComponent<BoardTile>(); t && t->kind != "image" && !tile)
      tile = o->GetComponent<Button>();
  if (!tile) return state.SkipWithError("no letter tile");
  game.ResetCounts();
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 15 == 0) tile->Press();
    state.SetIterationTime(game.Frame());
  }
  game.Report(state);
}
BENCHMARK(BM_BoardTilePress)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A word solved: its tiles pressed in order, then the 24 frames of the solve (the tiles'
// leaving clip, the word's length tile, the coins); a new board after each word.
void BM_BoardWordSolve(benchmark::State& state) {
  Game game(kBoardScene, state.range(0) == 1);
  if (!game.ok() || !Board()) return state.SkipWithError("no board");
  game.ResetCounts();
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 24 == 0) {
      state.PauseTiming();
      game.Count(false);
      Game::FreshRecord();  // the solved word was saved
      game.engine().LoadSceneImmediately(kBoardScene);
      game.engine().Frame(0);
      for (int i = 0; i < 60; ++i) game.Frame();
      if (BoardController* board = Board()) {
        for (GameObject* o : board->tiles)
          if (auto* t = o->GetComponent<BoardTile>(); t && t->wordIndex == 0 && t->kind != "image")
            o->GetComponent<Button>()->Press();
      }
      game.Count(true);
      state.ResumeTiming();
    }
    state.SetIterationTime(game.Frame());
  }
  game.Report(state);
}
BENCHMARK(BM_BoardWordSolve)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The level selection scrolled by 24 reference pixels a frame, down to its end and back.
void BM_LevelSelectionScroll(benchmark::State& state) {
  Game game(kLevelScene, state.range(0) == 1);
  GameObject* levels = FindObject("Levels");
  ScrollRect* scroll = levels ? levels->GetComponent<ScrollRect>() : nullptr;
  if (!game.ok() || !scroll) return state.SkipWithError("no level selection");
  game.ResetCounts();
  float step = 24;
  for (auto _ : state) {
    if (scroll->scrollY + step > scroll->maxScroll() || scroll->scrollY + step < 0) step = -step;
    scroll->ScrollBy(step);
    state.SetIterationTime(game.Frame());
  }
  game.Report(state);
}
BENCHMARK(BM_LevelSelectionScroll)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// Ten cycles of the photo opened large and closed, every frame painted. The peak memory before
// the first cycle (the board painted, its photo decoded) is the floor; run this one alone
// (--benchmark_filter=PhotoZoom), since the peak is the process's.
void BM_PhotoZoomPeakMemory(benchmark::State& state) {
  Game game(kBoardScene);
  GameObject* viewerObject = FindObject("PhotoViewer");
  auto* viewer = viewerObject ? viewerObject->GetComponent<PhotoViewer>() : nullptr;
  Button* open = viewer ? viewer->photoButton : nullptr;
  Button* close =
      viewer && viewer->viewerWindow ? viewer->viewerWindow->GetComponent<Button>() : nullptr;
  if (!game.ok() || !open || !close) return state.SkipWithError("no photo viewer");
  const double before = PeakMiB();
  for (auto _ : state) {
    for (int cycle = 0; cycle < 10; ++cycle) {
      open->Press();
      for (int i = 0; i < 40; ++i) game.Frame();
      close->Press();
      for (int i = 0; i < 50; ++i) game.Frame();
    }
  }
  state.counters["peak_before_MiB"] = before;
  state.counters["peak_after_MiB"] = PeakMiB();
  state.counters["added_MiB"] = PeakMiB() - before;
}
BENCHMARK(BM_PhotoZoomPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
