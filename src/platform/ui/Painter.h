#pragma once
// Draws the laid-out object tree onto a canvas, in tree order (later siblings on top).
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

namespace platform {

struct TextLine {
  std::string text;
  Vec2 at;  // top-left, reference pixels
  float width = 0;
};
struct TextLayoutResult {
  std::vector<TextLine> lines;
  float size = 0;  // the font size used after shrinking
};

// Breaks the text into lines that fit `box` (at explicit line breaks, and between words when
// `wrap`), shrinking the size when `bestFit` until it fits or reaches `minSize`. The size starts
// at the text's own times the player's TextScale().
TextLayoutResult LayoutText(Canvas& canvas, const Text& text, const Rect& box, float scale);

class Painter {
 public:
  explicit Painter(Canvas& canvas) : canvas_(canvas) {}
  // Lays the tree out and draws it.
  void Paint(Engine& engine, Color background = Color::Hex(0x1d2b53));

 private:
  void PaintObject(GameObject& object, float alpha);
  Canvas& canvas_;
};

}  // namespace platform
