/*
 * Has its object kept across scenes, unless a live object of the same name is already under the
 * persistent root; then it destroys its own.
 */
#include "windows/DontDestroySound.h"

#include "platform/core/Engine.h"

void DontDestroySound::Start() {
  platform::GameObject* self = gameObject();
  if (auto* engine = platform::Engine::current())
    for (auto& kept : engine->persistentRoot()->children())
      if (kept.get() != self && kept->alive() && kept->name == self->name) {
        platform::Destroy(self);
        return;
      }
  platform::DontDestroyOnLoad(self);
}
