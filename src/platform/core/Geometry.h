/*
 * Plain aggregates compared by value, whose operations return new values and leave their operands
 * alone. A default Rect is empty, a default Color opaque white.
 */
#pragma once
// Small value types shared by the engine and its backends.
#include <algorithm>

namespace platform {

struct Vec2 {
  float x = 0;
  float y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

// An axis-aligned rectangle in reference pixels, y growing downwards.
struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  // The right and bottom edges are outside, so rectangles side by side never both contain a point
  // on their shared edge, and one of zero width or height contains nothing.
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  // Disjoint rectangles give a zero size, not a negative one: x spans 0..10 and 20..30 give x0 =
  // 20, x1 = 10 and w = 0.
  Rect Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB.
  static constexpr Color Hex(unsigned rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// t is not clamped, so values outside 0..1 extrapolate; alpha blends like the colours.
inline Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace platform
