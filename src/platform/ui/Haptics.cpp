/*
 * Keeps one vibrate callback and one pulse count for the whole process, shared by the static
 * methods.
 */
#include "platform/ui/Haptics.h"

#include <utility>

namespace platform {
namespace {
// Built on first use, so static initialisation order does not matter.
std::function<void(int)>& Vibrator() {
  static std::function<void(int)> vibrate;
  return vibrate;
}
int g_pulses = 0;
}  // namespace

void Haptics::Install(std::function<void(int)> vibrate) {
  Vibrator() = std::move(vibrate);
}

void Haptics::Pulse(int milliseconds) {
  ++g_pulses;
  if (Vibrator()) Vibrator()(milliseconds);
}

int Haptics::pulses() {
  return g_pulses;
}

}  // namespace platform
