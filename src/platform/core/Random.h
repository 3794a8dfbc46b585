#pragma once
// The engine's one random source, seedable for repeatable runs (--seed), and a clock-seeded
// generator for shuffles. Both use the same small generator on every platform, so the same
// seed gives the same game on desktop and on the web.
#include <cstdint>

namespace platform {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 0x9e3779b97f4a7c15ull) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t NextU64();
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Next(int minInclusive, int maxExclusive);
  // Uniform in [0, 1).
  double NextDouble();

 private:
  std::uint64_t s_[4] = {};
};

class Random {
 public:
  // The half-open integer range: a value in [minInclusive, maxExclusive); minInclusive when
  // maxExclusive <= minInclusive.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [min, max].
  static float Range(float min, float max);
  static void InitState(std::uint64_t seed);
  // Seeds the run from the clock (the default), or fixes it for repeatable runs.
  static void UseClock();
  static bool seeded();
};

// A generator seeded from the clock, as a class library's default generator is; when the run
// has a fixed seed it is seeded from the engine's source instead, so scripted runs repeat.
RandomGenerator ClockSeededGenerator();

}  // namespace platform
