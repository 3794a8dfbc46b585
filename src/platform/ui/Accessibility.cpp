/*
 * Holds one set of display preferences for the run and does the colour arithmetic that keeps text
 * legible.
 */
#include "platform/ui/Accessibility.h"

#include <algorithm>
#include <cmath>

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

namespace {
// Undoes the sRGB curve, since luminance weights apply to linear light; the clamp keeps channels
// outside 0..1 from skewing it.
float Linear(float channel) {
  const float c = std::clamp(channel, 0.f, 1.f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

float RelativeLuminance(Color color) {
  return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(Color a, Color b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Black wins above a luminance of about 0.18; a tie goes to white.
Color InkOn(Color fill) {
  const Color black = Color::Black(), white = Color::White();
  return ContrastRatio(black, fill) > ContrastRatio(white, fill) ? black : white;
}

Color ReadableOn(Color ink, Color background, float ratio) {
  if (ContrastRatio(ink, background) >= ratio) return ink;
  const Color towards = InkOn(background);
  // The smallest mix (in steps of 1/64) that reaches the ratio; the far end always does.
  for (int step = 1; step <= 64; ++step) {
    Color mixed = Lerp(ink, towards, step / 64.f);
    mixed.a = ink.a;
    if (ContrastRatio(mixed, background) >= ratio) return mixed;
  }
  // Reached when even the plain end colour falls short: at luminance 0.18 black and white both
  // give about 4.6, so a ratio of 7 ends here.
  return towards.WithAlpha(ink.a);
}

}  // namespace platform
