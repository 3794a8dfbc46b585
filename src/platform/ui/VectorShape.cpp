/*
 * Turns simple shapes into closed outlines and collects them as the contours of a Path. The shape
 * methods compute points and hand them to Add, which fixes the winding that tells solids from
 * holes, so point order does not matter to callers. Curves are approximated by straight segments
 * whose number grows with radius and sweep. PlaceInBox finally scales the unit-box contours into a
 * target rect.
 */
#include "platform/ui/VectorShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Twice the signed area; positive when the outline turns clockwise on a y-down screen.
float SignedArea(const std::vector<Vec2>& p) {
  float sum = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

// Enough segments that a curve looks round at a few hundred pixels across.
int Segments(float radius, float sweep) {
  // A full circle of radius 0.5 gets 24 + 80 = 104 segments and a quarter of it 26. The clamp
  // keeps tiny arcs at 6 and large ones at 160.
  const int n = static_cast<int>(std::ceil(std::fabs(sweep) / (2 * kPi) * (24 + radius * 160)));
  return std::clamp(n, 6, 160);
}

std::vector<Vec2> CirclePoints(Vec2 c, float r) {
  const int n = Segments(r, 2 * kPi);
  std::vector<Vec2> out;
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

std::vector<Vec2> RoundedRectPoints(Rect b, float radius) {
  // Capping the radius at half the shorter side keeps neighbouring corner arcs from overlapping.
  const float r = std::clamp(radius, 0.f, std::min(b.w, b.h) / 2);
  std::vector<Vec2> out;
  const Vec2 centres[4] = {{b.x + b.w - r, b.y + r},
                           {b.x + b.w - r, b.y + b.h - r},
                           {b.x + r, b.y + b.h - r},
                           {b.x + r, b.y + r}};
  // With no radius n is 0, and each corner gives one point instead of an arc.
  const int n = r > 0 ? Segments(r, kPi / 2) : 0;
  for (int corner = 0; corner < 4; ++corner) {
    // Corners run clockwise from the top right, in the order of `centres`, so each arc ends where
    // the straight edge to the next one begins.
    const float start = -kPi / 2 + static_cast<float>(corner) * kPi / 2;
    for (int i = 0; i <= n; ++i) {
      const float a =
          start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(std::max(n, 1));
      out.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
      if (n == 0) break;
    }
  }
  return out;
}
}  // namespace

Path& Path::Add(std::vector<Vec2> points, bool solid) {
  // Fewer than three points enclose no area, so the path is left unchanged.
  if (points.size() < 3) return *this;
  const bool clockwise = SignedArea(points) > 0;
  // Solids end up with positive signed area and holes with negative, whichever way the points came
  // in.
  if (clockwise != solid) std::reverse(points.begin(), points.end());
  contours_.push_back(std::move(points));
  return *this;
}

Path& Path::Polygon(std::vector<Vec2> points) {
  return Add(std::move(points), true);
}
Path& Path::Hole(std::vector<Vec2> points) {
  return Add(std::move(points), false);
}
Path& Path::Circle(Vec2 centre, float radius) {
  return Add(CirclePoints(centre, radius), true);
}
Path& Path::CircleHole(Vec2 centre, float radius) {
  return Add(CirclePoints(centre, radius), false);
}
Path& Path::Ring(Vec2 centre, float radius, float width) {
  Circle(centre, radius + width / 2);
  // Radius 0.4 and width 0.1 give a solid of 0.45 with a hole of 0.35. A width of at least twice
  // the radius shrinks the hole to a point, leaving a full disc.
  return CircleHole(centre, std::max(0.f, radius - width / 2));
}
Path& Path::RoundedRect(Rect box, float radius) {
  return Add(RoundedRectPoints(box, radius), true);
}
Path& Path::RoundedRectHole(Rect box, float radius) {
  return Add(RoundedRectPoints(box, radius), false);
}

Path& Path::Line(Vec2 from, Vec2 to, float width) {
  const Vec2 d = to - from;
  const float length = std::hypot(d.x, d.y);
  const float h = width / 2;
  // Coinciding ends have no direction to normalise, so the band is left out and the round caps
  // alone draw a dot.
  if (length > 1e-6f) {
    const Vec2 n{-d.y / length * h, d.x / length * h};
    Add({from + n, to + n, to - n, from - n}, true);
  }
  Circle(from, h);
  return Circle(to, h);
}

Path& Path::Polyline(const std::vector<Vec2>& points, float width) {
  for (size_t i = 0; i + 1 < points.size(); ++i) Line(points[i], points[i + 1], width);
  return *this;
}

Path& Path::Arc(Vec2 centre, float radius, float from, float to, float width) {
  const int n = Segments(radius, to - from);
  std::vector<Vec2> points;
  for (int i = 0; i <= n; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
    points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  // The outer edge out, the inner edge back: one band, ends cut square.
  std::vector<Vec2> band;
  const float h = width / 2;
  for (const Vec2& p : points) {
    const Vec2 d = p - centre;
    // Scales the offset from the centre so its length becomes radius + h; this divides by the
    // radius, which must not be zero.
    band.push_back(centre + d * ((radius + h) / radius));
  }
  for (auto it = points.rbegin(); it != points.rend(); ++it) {
    const Vec2 d = *it - centre;
    band.push_back(centre + d * ((radius - h) / radius));
  }
  return Add(std::move(band), true);
}

Path& Path::Star(Vec2 centre, float outer, float inner, int points, float turn) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    // Subtracting a quarter turn puts the first tip straight up when `turn` is 0; tips and notches
    // then alternate.
    const float a = turn - kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(points);
    out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return Add(std::move(out), true);
}

Path& Path::Append(const Path& other) {
  contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
  return *this;
}

std::vector<Path::Contour> PlaceInBox(const Path& path, const Rect& box) {
  // The shorter side sets the scale and the rest is split evenly: a 200 by 100 box gives side 100
  // and a left margin of 50.
  const float side = std::min(box.w, box.h);
  const float x0 = box.x + (box.w - side) / 2, y0 = box.y + (box.h - side) / 2;
  std::vector<Path::Contour> out;
  out.reserve(path.contours().size());
  for (const Path::Contour& c : path.contours()) {
    Path::Contour placed;
    placed.reserve(c.size());
    for (const Vec2& p : c) placed.push_back({x0 + p.x * side, y0 + p.y * side});
    out.push_back(std::move(placed));
  }
  return out;
}

}  // namespace platform
