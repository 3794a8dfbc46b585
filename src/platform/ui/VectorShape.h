#pragma once
// Pictures made of filled outlines instead of pixels: icons that stay crisp at any size and take
// their colours from whoever builds them. A shape is drawn in a unit box (0..1 on both axes,
// y down) that the painter fits, square, into its object's rect.
//
//   auto* icon = object.AddComponent<VectorIcon>();
//   icon->layers.push_back({Path().Circle({0.5f, 0.5f}, 0.45f), gold});
//   icon->layers.push_back({Path().Line({0.3f, 0.5f}, {0.7f, 0.5f}, 0.1f), ink});
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

namespace platform {

// Closed outlines filled by the non-zero rule. Every solid piece is wound one way and every
// hole the other, so overlapping pieces join and holes cut through whatever lies under them.
class Path {
 public:
  using Contour = std::vector<Vec2>;

  Path& Polygon(std::vector<Vec2> points);  // a solid outline
  Path& Hole(std::vector<Vec2> points);     // cuts through the solid pieces added before
  Path& Circle(Vec2 centre, float radius);
  Path& CircleHole(Vec2 centre, float radius);
  Path& Ring(Vec2 centre, float radius, float width);  // the line of a circle, `width` thick
  Path& RoundedRect(Rect box, float radius);
  Path& RoundedRectHole(Rect box, float radius);
  // A straight line `width` thick with round ends.
  Path& Line(Vec2 from, Vec2 to, float width);
  // Joined lines with round ends and joints.
  Path& Polyline(const std::vector<Vec2>& points, float width);
  // A circular arc from angle `from` to `to` (radians, 0 = right, growing clockwise on screen).
  Path& Arc(Vec2 centre, float radius, float from, float to, float width);
  // A star of `points` tips.
  Path& Star(Vec2 centre, float outer, float inner, int points, float turn = 0);
  Path& Append(const Path& other);

  const std::vector<Contour>& contours() const { return contours_; }
  bool empty() const { return contours_.empty(); }

 private:
  Path& Add(std::vector<Vec2> points, bool solid);
  std::vector<Contour> contours_;
};

// One colour of an icon.
struct ShapeLayer {
  Path path;
  Color color;
};

class VectorIcon : public Component {
 public:
  std::vector<ShapeLayer> layers;  // drawn in order, later ones on top
};

// The contours of `path` moved from the unit box into `box` (reference pixels).
std::vector<Path::Contour> PlaceInBox(const Path& path, const Rect& box);

}  // namespace platform
