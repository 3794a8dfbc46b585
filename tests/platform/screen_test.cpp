// The reference screen takes the shape of the screen it is shown on, and the scenes keep to
// their centred column on a wide one.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace {
using platform::Screen;
using platform::Vec2;

TEST(ScreenTest, TheReferenceSizeFollowsTheShapeOfTheScreen) {
  struct Case {
    double w, h;
    Vec2 size;
  };
  for (const Case c : {
           Case{1080, 1920, {1080, 1920}},  // 9:16
           Case{1080, 2400, {1080, 2400}},  // 9:20
           Case{1080, 2520, {1080, 2520}},  // 9:21
           Case{360, 640, {1080, 1920}},    // the same shapes at other sizes
           Case{390, 844, {1080, 2337.23f}}, Case{1536, 2048, {1440, 1920}},  // a 3:4 tablet
           Case{1920, 1080, {3413.33f, 1920}},
           Case{1080, 4000, {1080, platform::kTallestReferenceHeight}},  // past the bounds
           Case{4000, 500, {platform::kWidestReferenceWidth, 1920}},
           Case{0, 500, {1080, 1920}},  // no size known
       }) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const Vec2 s = Screen::SizeFor(c.w, c.h);
    EXPECT_NEAR(s.x, c.size.x, 0.5f);
    EXPECT_NEAR(s.y, c.size.y, 0.5f);
  }
}

TEST(ScreenTest, OnAWideScreenOnlyWhatFillsTheSceneSpansIt) {
  platform::Engine engine;
  platform::GameObject* background = nullptr;
  platform::GameObject* button = nullptr;
  engine.RegisterScene(0, [&](platform::Scene& scene) {
    background = scene.CreateObject("Background");
    background->rect.Stretch();
    button = scene.CreateObject("Button");
    button->rect.Place({0, 0}, {20, 12}, {130, 130}, {0, 0});
  });
  engine.LoadSceneImmediately(0);
  Screen::SetSize({1440, 1920});
  engine.Layout();
  EXPECT_EQ(background->worldRect, (platform::Rect{0, 0, 1440, 1920}));
  // The column is centred: 180 to each side.
  EXPECT_EQ(Screen::column(), (platform::Rect{180, 0, 1080, 1920}));
  EXPECT_EQ(button->worldRect, (platform::Rect{200, 12, 130, 130}));
  Screen::SetSize({platform::kReferenceWidth, platform::kReferenceHeight});
  engine.Layout();
  EXPECT_EQ(button->worldRect, (platform::Rect{20, 12, 130, 130}));
}

}  // namespace
