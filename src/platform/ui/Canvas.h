#pragma once
// What a backend draws with. Coordinates are reference pixels (1080 x 1920 portrait); the
// backend scales them to its screen. Text measuring lives here because backends measure
// text differently.
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/io/Resources.h"
#include "platform/ui/Graphics.h"

namespace platform {

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void Clear(Color color) = 0;
  virtual void FillRect(const Rect& rect, Color color, float radius) = 0;
  virtual void StrokeRect(const Rect& rect, Color color, float radius, float width) = 0;
  // Draws the part `src` of the sprite (in its pixels) into `dst`, tinted and with rounded
  // corners of `radius`.
  virtual void DrawImage(const Sprite& sprite, const Rect& src, const Rect& dst, Color tint,
                         float radius) = 0;
  // One line of text with its top-left corner at `at`.
  virtual void DrawText(std::string_view utf8, Vec2 at, float size, FontFace font, bool bold,
                        Color color) = 0;
  virtual float MeasureText(std::string_view utf8, float size, FontFace font, bool bold) = 0;
  // Line height of the font at that size.
  virtual float LineHeight(float size, FontFace /*font*/) { return size * 1.2f; }
  virtual void PushClip(const Rect& rect) = 0;
  // A clip with rounded corners, ended by PopClip like any other; a canvas that cannot round
  // its clip keeps the rect.
  virtual void PushRoundedClip(const Rect& rect, float /*radius*/) { PushClip(rect); }
  virtual void PopClip() = 0;
  // The soft shadow of a shape at `shape` (rounded by `radius`), dropped by `drop`: the shape's
  // rect moved down, filled in `color`. `coveredAbove` when an opaque plain fill of the same
  // rect and corners is drawn over it next, so that only its corners and the strip below the
  // shape can show; a canvas whose translucent pixels cost may fill only those
  // (ShadowShowsIn).
  virtual void FillShadow(const Rect& shape, float drop, float radius, Color color,
                          bool /*coveredAbove*/) {
    FillRect({shape.x, shape.y + drop, shape.w, shape.h}, color, radius);
  }
  // Fills closed outlines (reference pixels) by the non-zero rule: the vector icons.
  virtual void FillPath(const std::vector<std::vector<Vec2>>& /*contours*/, Color /*color*/) {}
  // A sprite whose pixels have not arrived yet is drawn at `dst` in this frame. A backend that
  // fetches pictures only once they are seen starts on those inside the screen and the clip.
  virtual void WantImage(const Sprite& /*sprite*/, const Rect& /*dst*/) {}
};

// Where the shadow of a shape covered by an opaque fill of the same rect and corners can show:
// the parts of the shadow to fill (as clips), or none when it is too small to cut up (then all
// of it is filled).
std::vector<Rect> ShadowShowsIn(const Rect& shape, float drop, float radius);

// A canvas that draws nothing and measures text approximately; for tests and for layout
// without a backend.
class NullCanvas : public Canvas {
 public:
  void Clear(Color) override {}
  void FillRect(const Rect&, Color, float) override {}
  void StrokeRect(const Rect&, Color, float, float) override {}
  void DrawImage(const Sprite&, const Rect&, const Rect&, Color, float) override {}
  void DrawText(std::string_view, Vec2, float, FontFace, bool, Color) override {}
  float MeasureText(std::string_view utf8, float size, FontFace, bool) override;
  void PushClip(const Rect&) override {}
  void PopClip() override {}
};

}  // namespace platform
