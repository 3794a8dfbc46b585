/*
 * Plays short clips on a fixed set of mixer channels. The audio device is opened by the first
 * Play, and that attempt is made once: tried_ and open_ remember how it ended. Play decodes a file
 * the first time it is asked for and keeps the result, a failure included, in clips_, which is
 * freed before the mixer closes.
 */
#include "platform/backend/sdl/SdlAudio.h"

#include "platform/core/Log.h"

namespace platform::sdl {

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : clips_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
  if (tried_) return open_;
  tried_ = true;
  if (silent_) {
    Log::Info("sound is off (headless)");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("no audio device, sound is off: ") + SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Info(std::string("no audio device, sound is off: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  return true;
}

Mix_Chunk* SdlAudio::Clip(const std::string& file) {
  auto [it, inserted] = clips_.try_emplace(file, nullptr);
  if (inserted) {
    it->second = Mix_LoadWAV(file.c_str());
    if (!it->second) Log::Error("cannot decode sound '" + file + "': " + Mix_GetError());
  }
  return it->second;
}

void SdlAudio::Play(int channel, const std::string& file) {
  if (!Open()) return;
  Mix_Chunk* chunk = Clip(file);
  if (!chunk) return;
  // The second modulo brings negative channels into range: -1 % 16 is -1, and (-1 + 16) % 16 is
  // 15.
  const int ch = ((channel % kChannels) + kChannels) % kChannels;
  Mix_HaltChannel(ch);
  if (Mix_PlayChannel(ch, chunk, 0) < 0)
    Log::Error("cannot play sound '" + file + "': " + Mix_GetError());
}

void SdlAudio::Stop(int channel) {
  if (!open_) return;
  Mix_HaltChannel(((channel % kChannels) + kChannels) % kChannels);
}

}  // namespace platform::sdl
