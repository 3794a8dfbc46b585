/*
 * Counts play and stop requests, device or not, and passes them to the one installed device, each
 * source on its own channel number.
 */
#include "platform/ui/Audio.h"

#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace platform {
namespace {
AudioDevice* g_device = nullptr;
int g_nextChannel = 0;
}  // namespace

void AudioDevice::Install(AudioDevice* device) {
  g_device = device;
}
AudioDevice* AudioDevice::current() {
  return g_device;
}

int AudioSource::channel() {
  // Numbers are given out on first use and wrap at 16, so the seventeenth source shares channel 0
  // with the first.
  if (channel_ < 0) channel_ = g_nextChannel++ % 16;
  return channel_;
}

void AudioSource::Play() {
  ++plays_;
  lastWasPlay_ = true;
  if (!g_device || clip.empty()) return;
  auto file = Resources::Resolve(clip);
  if (!file) {
    Log::Error("sound '" + clip + "' not found");
    return;
  }
  g_device->Play(channel(), *file);
}

void AudioSource::Stop() {
  ++stops_;
  lastWasPlay_ = false;
  if (g_device) g_device->Stop(channel());
}

}  // namespace platform
