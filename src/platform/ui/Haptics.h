#pragma once
// A short vibration of the device, where it has one (the browser's vibration on a phone).
// Without a backend that can vibrate a pulse is only counted.
#include <functional>

namespace platform {

class Haptics {
 public:
  // The backend's way to vibrate for that many milliseconds.
  static void Install(std::function<void(int)> vibrate);
  static void Pulse(int milliseconds);
  static int pulses();  // pulses asked for since the start, for tests
};

}  // namespace platform
