/*
 * Plays a named child of the sound object or asks for a vibration, both only while
 * ClickSound::enabled is true.
 */
#include "windows/FeedbackSounds.h"

#include "platform/core/Log.h"
#include "platform/ui/Audio.h"
#include "platform/ui/Haptics.h"
#include "windows/ClickSound.h"

void FeedbackSounds::Play(const std::string& name) {
  // Tested before the lookup, so with the sound off a missing sound is not logged either.
  if (!ClickSound::enabled) return;
  platform::GameObject* holder = platform::FindObject(ClickSound::kSoundObject);
  platform::GameObject* child = holder ? holder->Find(name) : nullptr;
  auto* source = child ? child->GetComponent<platform::AudioSource>() : nullptr;
  if (!source) {
    platform::Log::Error("no sound \"" + name + "\" on the sound object: it stays silent");
    return;
  }
  source->Play();
}

void FeedbackSounds::Buzz(int milliseconds) {
  if (ClickSound::enabled) platform::Haptics::Pulse(milliseconds);
}
