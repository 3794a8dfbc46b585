// The cost of one frame of a scene with 200 objects, and how many frames an idle scene runs.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Painter.h"
#include "platform/ui/ScrollRect.h"

using namespace platform;

namespace {
class Ticker : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

// 200 objects: 66 tiles of three objects each (tile, label, border) in a scrolling grid, and
// a couple of panels, like a busy board.
void BuildBusyScene(Scene& s) {
  auto* bg = s.CreateObject("bg");
  bg->AddComponent<Image>();
  bg->AddComponent<Ticker>();
  auto* view = s.CreateObject("view");
  view->rect.Stretch(0, 400, 0, 200);
  auto* scroll = view->AddComponent<ScrollRect>();
  auto* grid = view->CreateChild("grid");
  grid->AddComponent<GridLayoutGroup>();
  scroll->content = grid;
  for (int i = 0; i < 66; ++i) {
    auto* tile = grid->CreateChild("tile" + std::to_string(i));
    tile->AddComponent<Image>();
    tile->AddComponent<Button>();
    tile->AddComponent<Animation>();
    auto* border = tile->CreateChild("border");
    border->rect.Stretch(-4, -4, -4, -4);
    border->AddComponent<Image>()->outline = 4;
    auto* label = tile->CreateChild("Text");
    label->AddComponent<Text>()->text = "AB";
  }
}
}  // namespace

static void BM_FrameOf200Objects(benchmark::State& state) {
  Engine engine;
  EventSystem events(engine);
  engine.RegisterScene(0, BuildBusyScene);
  engine.LoadSceneImmediately(0);
  engine.Frame(0.016);
  int objects = 0;
  engine.ForEachActive([&](GameObject&) { ++objects; });
  for (auto _ : state) engine.Frame(1.0 / 60);
  state.counters["objects"] = objects;
}
BENCHMARK(BM_FrameOf200Objects);

static void BM_FramePlusLayoutAndPaintOf200Objects(benchmark::State& state) {
  Engine engine;
  EventSystem events(engine);
  engine.RegisterScene(0, BuildBusyScene);
  engine.LoadSceneImmediately(0);
  engine.Frame(0.016);
  NullCanvas canvas;
  Painter painter(canvas);
  for (auto _ : state) {
    engine.Frame(1.0 / 60);
    painter.Paint(engine);
  }
}
BENCHMARK(BM_FramePlusLayoutAndPaintOf200Objects);

// The window loop runs a frame only when the engine needs one: over ten idle seconds of
// polling, the count of frames run must stay at zero.
static void BM_IdleSceneRunsNoFrames(benchmark::State& state) {
  Engine engine;
  EventSystem events(engine);
  engine.RegisterScene(0, BuildBusyScene);
  engine.LoadSceneImmediately(0);
  engine.Frame(0.016);
  const auto before = engine.framesRun();
  for (auto _ : state) {
    for (int poll = 0; poll < 600; ++poll)
      if (engine.needsFrame()) engine.Frame(1.0 / 60);
  }
  state.counters["frames_run"] = static_cast<double>(engine.framesRun() - before);
}
BENCHMARK(BM_IdleSceneRunsNoFrames)->Iterations(1);
