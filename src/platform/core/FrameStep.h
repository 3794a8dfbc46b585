#pragma once
// The one frame policy of every loop (the desktop window and the web page): a loop that wakes
// up `elapsed` real seconds after its last frame asks whether a frame is due and how much game
// time it advances. Frames run only when something needs one (input, an animation, a pending
// scene change, a service) or a routine's deadline has come; game time stands still while the
// screen is idle.
#include <optional>

#include "platform/core/Engine.h"

namespace platform {

struct FrameStep {
  bool run = false;  // whether to run a frame now
  double dt = 0;     // the game time it advances
};

// At most this much game time per frame: a long stall does not make animations jump.
inline constexpr double kMaxFrameStep = 0.1;

// A routine's wait that ended during an idle time gets exactly its time, so that it resumes now
// rather than a frame later.
FrameStep NextFrameStep(const Engine& engine, double elapsed);

// How long a loop may sleep after a frame (or between frames) before it asks again: 0 when a
// frame is due now (something needs one, or a change is not painted yet), the game time to the
// earliest deadline of a waiting routine or service, or nothing while the screen is idle with
// nothing pending (sleep until input).
std::optional<double> SecondsUntilNextFrame(const Engine& engine);

}  // namespace platform
