#pragma once
// The references a scene fills in a component, checked in one place. A missing one is a fault of
// the scene's setting-up, not a state of the game: it is logged once per component, as
// "setup fault: <type> on <object path>: no <reference>, ...", and the component then does
// nothing rather than half of its work.
#include <initializer_list>

#include "platform/core/Object.h"

namespace platform {

class Wiring {
 public:
  struct Ref {
    const char* name;
    const void* target;
  };
  // True when every reference is there. The first call that finds one missing logs the line.
  bool Check(const Component& owner, const char* type, std::initializer_list<Ref> refs);

 private:
  bool reported_ = false;
};

}  // namespace platform
