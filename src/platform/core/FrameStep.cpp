/*
 * Turns the engine's pending work, earliest deadline and dirty flag into a run-or-sleep answer,
 * without changing the engine.
 */
#include "platform/core/FrameStep.h"

#include <algorithm>

namespace platform {

FrameStep NextFrameStep(const Engine& engine, double elapsed) {
  const double real = std::max(0.0, elapsed);
  const auto deadline = engine.nextDeadline();
  const bool due = deadline && engine.time() + real >= *deadline - 1e-6;
  FrameStep step;
  step.run = engine.needsFrame() || due || engine.dirty;
  if (!step.run) return step;
  step.dt = std::min(real, kMaxFrameStep);
  if (deadline) {
    const double need = *deadline - engine.time();
    // After 5 idle seconds with a wait ending 5 s ahead, dt is capped at 0.1 but need is 5, so
    // this frame advances 5.
    if (need > step.dt && need <= real + 1e-3) step.dt = need;
  }
  return step;
}

std::optional<double> SecondsUntilNextFrame(const Engine& engine) {
  if (engine.needsFrame() || engine.dirty) return 0.0;
  const auto deadline = engine.nextDeadline();
  if (!deadline) return std::nullopt;
  return std::max(0.0, *deadline - engine.time());
}

}  // namespace platform
