#pragma once
// Short clips through SDL2_mixer. The device opens at the first clip; without one (or
// headless) the game stays silent after one log line.
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>

#include "platform/ui/Audio.h"

namespace platform::sdl {

class SdlAudio : public AudioDevice {
 public:
  explicit SdlAudio(bool silent) : silent_(silent) {}
  ~SdlAudio() override;
  void Play(int channel, const std::string& file) override;
  void Stop(int channel) override;

 private:
  bool Open();
  Mix_Chunk* Clip(const std::string& file);

  static constexpr int kChannels = 16;
  bool silent_;
  bool tried_ = false;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> clips_;  // null: the file could not be decoded
};

}  // namespace platform::sdl
