#pragma once
// Sound sources. A backend plays the clips; without one (tests, no audio device) sources only
// remember what they were asked to do.
#include <memory>
#include <string>

#include "platform/core/Object.h"

namespace platform {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Plays the clip file on the channel from its start, replacing what the channel played.
  virtual void Play(int channel, const std::string& file) = 0;
  virtual void Stop(int channel) = 0;
  static void Install(AudioDevice* device);
  static AudioDevice* current();
};

class AudioSource : public Component {
 public:
  std::string clip;  // resource path without extension
  void Play();
  void Stop();
  int plays() const { return plays_; }
  int stops() const { return stops_; }
  bool lastWasPlay() const { return lastWasPlay_; }

 private:
  int channel();
  int channel_ = -1;
  int plays_ = 0;
  int stops_ = 0;
  bool lastWasPlay_ = false;
};

}  // namespace platform
