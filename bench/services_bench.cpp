// The readiness question the game asks every half second (and may ask every frame), and the
// frame cost of a running test advert's countdown.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/services/TestAdsService.h"

using namespace platform;

namespace {

void BM_AdsIsReady(benchmark::State& state) {
  Engine engine;
  engine.RegisterScene(0, [](Scene&) {});
  engine.LoadSceneImmediately(0);
  TestAdsService ads;
  ads.Initialize("bench", true);
  engine.Advance(3);
  for (auto _ : state) benchmark::DoNotOptimize(ads.IsReady("BANNER_AD"));
}
BENCHMARK(BM_AdsIsReady);

void BM_FrameWithAdvertCountdown(benchmark::State& state) {
  Engine engine;
  engine.RegisterScene(0, [](Scene&) {});
  engine.LoadSceneImmediately(0);
  TestAdsService ads;
  ads.Initialize("bench", true);
  engine.Advance(3);
  ads.Show("rewardedVideo");
  for (auto _ : state) {
    engine.Frame(0);  // zero steps: the countdown never ends
    benchmark::DoNotOptimize(ads.advertShowing());
  }
}
BENCHMARK(BM_FrameWithAdvertCountdown);

}  // namespace
