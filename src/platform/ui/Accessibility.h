#pragma once
// The player's reading and motion preferences for this run. The start screen changes them and
// keeps them in a file of their own beside the save file; everything that draws text, picks a
// colour or plays a bouncing clip asks here.
#include "platform/core/Geometry.h"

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

// The relative luminance of a colour (its alpha ignored), and the contrast ratio of two colours,
// from 1 (the same) to 21 (black and white), as the web's accessibility guidelines define them:
// body text needs 4.5, large text 3.
float RelativeLuminance(Color color);
float ContrastRatio(Color a, Color b);
// Black or white, whichever reads better on `fill`: text on a coloured tile or button.
Color InkOn(Color fill);
// `ink` itself when it reaches `ratio` against `background`, otherwise `ink` mixed towards white
// (or black, on a light background) just enough to reach it: a coloured text that keeps its hue
// and stays readable.
Color ReadableOn(Color ink, Color background, float ratio = 4.5f);

}  // namespace platform
