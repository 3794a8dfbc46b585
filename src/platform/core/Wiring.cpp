/*
 * Collects the names of every null reference into one log line and tells the caller whether the
 * set was complete.
 */
#include "platform/core/Wiring.h"

#include <string>

#include "platform/core/Log.h"

namespace platform {

bool Wiring::Check(const Component& owner, const char* type, std::initializer_list<Ref> refs) {
  std::string missing;
  for (const Ref& ref : refs)
    if (!ref.target) missing += (missing.empty() ? "" : ", ") + std::string(ref.name);
  if (missing.empty()) return true;
  // Silences repeats only; the references are tested afresh on each call.
  if (!reported_) {
    reported_ = true;
    const GameObject* object = owner.gameObject();
    Log::Error(std::string("setup fault: ") + type + " on " +
               (object ? object->Path() : std::string("no object")) + ": no " + missing);
  }
  return false;
}

}  // namespace platform
