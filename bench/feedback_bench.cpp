// What a frame costs while the board answers the player: the engine's frame, the layout and
// the painting, and, where the desktop backend is built, its drawing of the frame (outlines
// rasterised, the rounded clip of the grid). Each animated case is measured beside the same
// board at rest, its floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "BenchBoard.h"
#include "board/BoardController.h"
#include "board/LetterFlights.h"
#include "board/LetterTiles.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Confetti.h"
#include "platform/ui/Painter.h"
#include "saved-state/SaveRecord.h"
#include "scenes/Scenes.h"
#ifdef BRIVOLAN_BENCH_SDL
#include "platform/backend/Backend.h"
#include "platform/backend/sdl/SdlBackend.h"
#endif

namespace {
namespace fs = std::filesystem;

enum class Moment { AtRest, Confetti, CoinsCounting, WrongWordShake, LettersFlying };

// The second level's board: no rules window over it.
struct Board : BenchBoard {
  Board() : BenchBoard(1) {
    engine.Advance(1.0);  // the tiles' start clips end
    confetti = platform::FindObject("Confetti")->GetComponent<platform::Confetti>();
    coins = board->coinsText;
    flights = platform::FindObject("LetterFlights")->GetComponent<LetterFlights>();
  }
  // Keeps the moment going: a new burst, a new balance or a new wrong word when the last ends.
  void Keep(Moment moment) {
    switch (moment) {
      case Moment::AtRest:
        break;
      case Moment::Confetti:
        if (confetti->alive() == 0) confetti->Celebrate();
        break;
      case Moment::CoinsCounting:
        if (++frame % 30 == 0) coins->text = std::to_string(100 + frame % 1000);
        break;
      case Moment::WrongWordShake:
        if (!board->letterTiles->rejecting()) board->letterTiles->assembledText->text = "QQQQQ";
        break;
      case Moment::LettersFlying:
        // Five letters in the air at every moment, from the grid's corner to the top.
        if (flights->flying() == 0)
          for (int i = 0; i < 5; ++i)
            flights->Launch("A", {40.f + 130 * i, 1400, 150, 150}, {300.f + 60 * i, 700, 52, 52},
                            0.04 * i);
        break;
    }
  }
  platform::Confetti* confetti = nullptr;
  platform::Text* coins = nullptr;
  LetterFlights* flights = nullptr;
  int frame = 0;
};

void FrameAndPaint(benchmark::State& state, Moment moment) {
  Board b;
  platform::NullCanvas canvas;
  platform::Painter painter(canvas);
  for (auto _ : state) {
    b.Keep(moment);
    b.engine.Frame(1.0 / 60);
    painter.Paint(b.engine);
  }
  state.SetLabel("floor: AtRest; ceiling 16.7 ms a frame");
}
BENCHMARK_CAPTURE(FrameAndPaint, AtRest, Moment::AtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameAndPaint, Confetti, Moment::Confetti)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameAndPaint, CoinsCounting, Moment::CoinsCounting)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameAndPaint, WrongWordShake, Moment::WrongWordShake)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameAndPaint, LettersFlying, Moment::LettersFlying)
    ->Unit(benchmark::kMicrosecond);

#ifdef BRIVOLAN_BENCH_SDL
// The whole frame as the headless desktop backend draws it at the reference size.
void FrameDrawnBySdl(benchmark::State& state, Moment moment) {
  auto backend = platform::CreateSdlBackend();
  platform::BackendOptions options;
  options.headless = true;
  if (!backend->Init(options)) {
    state.SkipWithError("no headless SDL backend");
    return;
  }
  Board b;
  platform::Painter painter(backend->canvas());
  for (auto _ : state) {
    b.Keep(moment);
    b.engine.Frame(1.0 / 60);
    painter.Paint(b.engine);
    backend->Present();
  }
  state.SetLabel("floor: AtRest; ceiling 16.7 ms a frame");
}
BENCHMARK_CAPTURE(FrameDrawnBySdl, AtRest, Moment::AtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameDrawnBySdl, Confetti, Moment::Confetti)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameDrawnBySdl, CoinsCounting, Moment::CoinsCounting)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameDrawnBySdl, WrongWordShake, Moment::WrongWordShake)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameDrawnBySdl, LettersFlying, Moment::LettersFlying)
    ->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
