/*
 * Draws made through Random advance one shared generator, which starts from the clock and is
 * refilled by InitState or UseClock. g_seeded records which of the two ran last and decides
 * whether ClockSeededGenerator takes its seed from that shared sequence. Integers and fractions
 * are both cut from the high bits of a 64-bit output, one output per value.
 */
#include "platform/core/Random.h"

#include <chrono>

namespace platform {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

RandomGenerator g_state(ClockSeed());
bool g_seeded = false;
}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
  // SplitMix advances the local seed by reference, so the four words come from four different
  // inputs; being one-to-one, it cannot make them all zero, a state the generator would never
  // leave.
  for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t RandomGenerator::NextU64() {  // xoshiro256**
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int RandomGenerator::Next(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift on the top 32 bits: uniform enough for game use, identical on every
  // platform, and the span of two ints always fits in 32 bits.
  const std::uint64_t top = NextU64() >> 32;
  // For 1 to 7 the span is 6; a top of 0x80000000 gives 3, so 4 is returned.
  return minInclusive + static_cast<int>((top * span) >> 32);
}

double RandomGenerator::NextDouble() {
  return (NextU64() >> 11) * (1.0 / 9007199254740992.0);
}

int Random::Range(int minInclusive, int maxExclusive) {
  return g_state.Next(minInclusive, maxExclusive);
}
float Random::Range(float min, float max) {
  return min + static_cast<float>(g_state.NextDouble()) * (max - min);
}
void Random::InitState(std::uint64_t seed) {
  g_state.Seed(seed);
  g_seeded = true;
}
void Random::UseClock() {
  g_state.Seed(ClockSeed());
  g_seeded = false;
}
bool Random::seeded() {
  return g_seeded;
}

RandomGenerator ClockSeededGenerator() {
  if (g_seeded) return RandomGenerator(g_state.NextU64());
  return RandomGenerator(ClockSeed());
}

}  // namespace platform
