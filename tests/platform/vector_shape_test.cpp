// Outlines for the drawn icons: how their pieces are wound, where they land in a rect, and how
// the painter hands them to a canvas with the object's opacity and a rounded panel's clip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Painter.h"
#include "platform/ui/VectorShape.h"

using namespace platform;

namespace {
// Shoelace sum with its sign kept, which is how the tests tell a solid piece from a hole. The
// modulo closes the outline from the last point back to the first. The square (0,0) (1,0) (1,1)
// (0,1) adds 0 + 1 + 1 + 0 = 2, halved to +1; the same points in reverse order give -1.
float Area(const Path::Contour& c) {
  float sum = 0;
  for (size_t i = 0; i < c.size(); ++i) {
    const Vec2 a = c[i], b = c[(i + 1) % c.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum / 2;
}

// Records what the painter asks for.
struct RecordingCanvas : NullCanvas {
  struct Fill {
    std::vector<Path::Contour> contours;
    Color color;
  };
  std::vector<Fill> fills;
  std::vector<std::string> clips;
  void FillPath(const std::vector<Path::Contour>& contours, Color color) override {
    fills.push_back({contours, color});
  }
  void PushClip(const Rect&) override { clips.push_back("rect"); }
  void PushRoundedClip(const Rect&, float radius) override {
    // The cast drops any fraction, so a radius of 40 is recorded as "rounded 40".
    clips.push_back("rounded " + std::to_string(static_cast<int>(radius)));
  }
};
}  // namespace

TEST(PathTest, SolidPiecesWindOneWayAndHolesTheOther) {
  const std::vector<Vec2> clockwise{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<Vec2> counter{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  struct Case {
    const char* name;
    Path path;
    std::vector<bool> solid;  // per contour
  };
  // Both windings of a polygon must come out solid and both windings of a hole as holes, so the
  // caller's point order doesn't matter. Shapes made of several pieces are listed in the order
  // their contours are stored: a ring has its outer edge first and its hole second.
  const std::vector<Case> cases = {
      {"clockwise polygon", Path().Polygon(clockwise), {true}},
      {"counter-clockwise polygon", Path().Polygon(counter), {true}},
      {"hole of either winding", Path().Hole(clockwise).Hole(counter), {false, false}},
      {"ring", Path().Ring({0.5f, 0.5f}, 0.3f, 0.1f), {true, false}},
      {"rounded rect with a hole",
       Path().RoundedRect({0, 0, 1, 1}, 0.2f).RoundedRectHole({0.3f, 0.3f, 0.4f, 0.4f}, 0.1f),
       {true, false}},
      {"line", Path().Line({0.1f, 0.1f}, {0.9f, 0.5f}, 0.1f), {true, true, true}},
      {"arc", Path().Arc({0.5f, 0.5f}, 0.3f, 0, 3, 0.1f), {true}},
      {"star", Path().Star({0.5f, 0.5f}, 0.4f, 0.2f, 5), {true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to stop the test on a mismatch, as the loop below uses one index for both lists.
    ASSERT_EQ(c.path.contours().size(), c.solid.size());
    for (size_t i = 0; i < c.solid.size(); ++i) {
      EXPECT_EQ(Area(c.path.contours()[i]) > 0, c.solid[i]) << "contour " << i;
      // A contour of zero area would pass the check above as a hole, so it is ruled out
      // separately.
      EXPECT_NE(Area(c.path.contours()[i]), 0.f);
    }
  }
}

TEST(PathTest, APieceOfFewerThanThreePointsIsDropped) {
  // Two points enclose no area, so the path ends up with no contour at all.
  EXPECT_TRUE(Path().Polygon({{0, 0}, {1, 1}}).empty());
  // A zero-length line is its round end alone.
  EXPECT_EQ(Path().Line({0.5f, 0.5f}, {0.5f, 0.5f}, 0.2f).contours().size(), 2u);
}

TEST(PathTest, TheUnitBoxLandsAsTheLargestCentredSquareOfTheRect) {
  const Path square = Path().Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  struct Case {
    Rect box;
    Vec2 topLeft, bottomRight;
  };
  // The square's side is the shorter side of the rect, and the spare length is split evenly. For x
  // 10, y 20, width 300 and height 100 the side is 100 and (300 - 100) / 2 = 100 is left on either
  // side, giving x from 110 to 210 and y from 20 to 120.
  for (const Case& c :
       {Case{{0, 0, 100, 100}, {0, 0}, {100, 100}}, Case{{10, 20, 300, 100}, {110, 20}, {210, 120}},
        Case{{0, 0, 50, 250}, {0, 100}, {50, 150}}}) {
    const auto placed = PlaceInBox(square, c.box);
    ASSERT_EQ(placed.size(), 1u);
    // The bounds start inside out, so the first point replaces all four.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec2& p : placed[0]) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    EXPECT_EQ((Vec2{x0, y0}), c.topLeft);
    EXPECT_EQ((Vec2{x1, y1}), c.bottomRight);
  }
}

TEST(PathTest, ThePainterDrawsEveryLayerWithTheObjectsOpacityAndClipsToARoundedPanel) {
  Engine engine;
  // Filled in by the scene callback, which captures them by reference; they can be used only once
  // the scene has been loaded.
  GameObject* panel = nullptr;
  GameObject* icon = nullptr;
  engine.RegisterScene(0, [&](Scene& scene) {
    panel = scene.CreateObject("Panel");
    panel->rect.Place({0, 0}, {0, 0}, {400, 400}, {0, 0});
    panel->AddComponent<Image>()->cornerRadius = 40;
    panel->clipsChildren = true;
    icon = panel->CreateChild("Icon");
    icon->rect.Place({0, 0}, {0, 0}, {200, 100}, {0, 0});
    // Multiplies each layer's own alpha: 1 * 0.5 = 0.5 for the red circle and 0.5 * 0.5 = 0.25 for
    // the white one.
    icon->alpha = 0.5f;
    auto* shape = icon->AddComponent<VectorIcon>();
    shape->layers.push_back({Path().Circle({0.5f, 0.5f}, 0.5f), Color::Hex(0xff0000)});
    shape->layers.push_back({Path().Circle({0.5f, 0.5f}, 0.2f), Color{1, 1, 1, 0.5f}});
    shape->layers.push_back({Path(), Color::White()});                    // nothing to fill
    shape->layers.push_back({Path().Circle({0, 0}, 1), Color::Clear()});  // invisible
  });
  engine.LoadSceneImmediately(0);
  RecordingCanvas canvas;
  Painter(canvas).Paint(engine);
  // Four layers go in and two fills come out: the empty path and the fully transparent colour
  // never reach the canvas.
  ASSERT_EQ(canvas.fills.size(), 2u);
  EXPECT_FLOAT_EQ(canvas.fills[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(canvas.fills[1].color.a, 0.25f);
  // Comparing the whole list also proves that no plain rect clip was pushed alongside the rounded
  // one.
  EXPECT_EQ(canvas.clips, (std::vector<std::string>{"rounded 40"}));
  // The circle fills the 100 x 100 square in the middle of the 200 x 100 rect.
  float x0 = 1e9f, x1 = -1e9f;
  for (const Vec2& p : canvas.fills[0].contours[0]) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
  // The rect is 200 wide and the square 100, so the circle spans 50 to 150. The tolerance allows
  // for an outline made of computed points.
  EXPECT_NEAR(x0, 50, 0.01);
  EXPECT_NEAR(x1, 150, 0.01);

  icon->SetActive(false);
  // The recorder still holds the first paint's fills, which would hide whether the inactive icon
  // was drawn.
  canvas.fills.clear();
  Painter(canvas).Paint(engine);
  EXPECT_TRUE(canvas.fills.empty());
}
