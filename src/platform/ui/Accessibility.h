#pragma once
// The player's reading and motion preferences for this run. The start screen changes them and
// keeps them in a file of their own beside the save file; everything that draws text, picks a
// colour or plays a bouncing clip asks here.
namespace platform {

enum class TextSize { Normal, Large };

struct AccessibilityOptions {
  TextSize textSize = TextSize::Normal;
  bool highContrast = false;
  bool reducedMotion = false;  // no scale, bounce or shake clips; fades and instant changes only

  bool operator==(const AccessibilityOptions&) const = default;
};

const AccessibilityOptions& Accessibility();
void SetAccessibility(const AccessibilityOptions& options);
// How much larger text is drawn: 1 for normal text.
float TextScale();

}  // namespace platform
