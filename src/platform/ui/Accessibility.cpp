#include "platform/ui/Accessibility.h"

namespace platform {
namespace {
AccessibilityOptions current;
}

const AccessibilityOptions& Accessibility() {
  return current;
}

void SetAccessibility(const AccessibilityOptions& options) {
  current = options;
}

float TextScale() {
  return current.textSize == TextSize::Large ? 1.25f : 1.0f;
}

}  // namespace platform
