/*
 * At start, looks for a live namesake under the persistent root and either destroys its own object
 * or has it kept.
 */
#include "windows/KeptSoundObject.h"

#include "platform/core/Engine.h"

void KeptSoundObject::Start() {
  platform::GameObject* self = gameObject();
  if (auto* engine = platform::Engine::current())
    for (auto& kept : engine->persistentRoot()->children())
      if (kept.get() != self && kept->alive() && kept->name == self->name) {
        platform::Destroy(self);
        return;
      }
  // Reached also when no engine is current, as the search is then skipped.
  platform::DontDestroyOnLoad(self);
}
