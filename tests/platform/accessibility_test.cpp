// The reading and motion options as the engine applies them: contrast arithmetic, larger text
// that still fits its box, and clips that neither scale nor move under reduced motion.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Painter.h"

using namespace platform;

namespace {
// Every test leaves the options as a run starts with them.
struct OptionsReset {
  ~OptionsReset() { SetAccessibility({}); }
};
}  // namespace

TEST(Contrast, MatchesTheGuidelinesFigures) {
  struct Case {
    Color a, b;
    float ratio;
  };
  const Case cases[] = {
      {Color::Black(), Color::White(), 21.f},
      {Color::White(), Color::White(), 1.f},
      {Color::Hex(0x777777), Color::White(), 4.48f},       // the grey just under the 4.5 line
      {Color::Hex(0x767676), Color::White(), 4.54f},       // and the one just over it
      {Color::White(), Color{0.95f, 0.82f, 0, 1}, 1.51f},  // white on the yellow selection
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01f);
    EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.01f);  // the order does not matter
  }
}

TEST(Contrast, ReadableOnKeepsAReadableColourAndLightensTheOthersJustEnough) {
  const Color navy = Color::Hex(0x2f4170);
  const Color yellow = Color{0.91f, 0.63f, 0.04f, 1};  // reads on navy already
  EXPECT_EQ(ReadableOn(yellow, navy), yellow);
  const Color purple = Color{0.29f, 0.07f, 0.69f, 1};  // 1.05:1 on navy
  const Color lifted = ReadableOn(purple, navy);
  EXPECT_GE(ContrastRatio(lifted, navy), 4.5f);
  EXPECT_LT(ContrastRatio(lifted, navy), 5.0f);  // not simply white
  EXPECT_GT(lifted.b, lifted.g);                 // still a purple
  // On a light background the colour is darkened instead.
  EXPECT_GE(ContrastRatio(ReadableOn(Color::Hex(0xffd84a), Color::White()), Color::White()), 4.5f);
  // Black or white on a fill, whichever reads better.
  EXPECT_EQ(InkOn(Color{0.95f, 0.82f, 0, 1}), Color::Black());
  EXPECT_EQ(InkOn(Color{0.13f, 0.37f, 1, 1}), Color::White());
}

TEST(TextLayoutScale, LargeTextGrowsWhereItsBoxHasRoomAndStillFitsWhereItHasNot) {
  OptionsReset reset;
  NullCanvas canvas;  // 0.55 x size per character
  Text t;
  t.fontSize = 40;
  t.text = "abcd";
  const Rect roomy{0, 0, 1000, 400};
  const Rect tight{0, 0, 90, 50};  // "abcd" at 40 is 88 wide
  EXPECT_FLOAT_EQ(LayoutText(canvas, t, roomy, 1).size, 40);
  SetAccessibility({.textSize = TextSize::Large});
  EXPECT_FLOAT_EQ(LayoutText(canvas, t, roomy, 1).size, 40 * TextScale());
  EXPECT_GT(TextScale(), 1.f);
  // "abcd" fits the tight box at its own size, so large text ends there, not a step below it.
  const TextLayoutResult inTight = LayoutText(canvas, t, tight, 1);
  EXPECT_LE(canvas.MeasureText(t.text, inTight.size, t.font, false), tight.w + 0.5f);
  EXPECT_FLOAT_EQ(inTight.size, 40);
  // Where not even that fits, it shrinks on as normal text does.
  const Rect tighter{0, 0, 60, 50};
  const float largeInTighter = LayoutText(canvas, t, tighter, 1).size;
  SetAccessibility({});
  EXPECT_FLOAT_EQ(largeInTighter, LayoutText(canvas, t, tighter, 1).size);
  SetAccessibility({.textSize = TextSize::Large});
  // A long text wraps into a tall box before it shrinks.
  t.text = "one two three four";
  const TextLayoutResult wrapped = LayoutText(canvas, t, {0, 0, 300, 400}, 1);
  EXPECT_GT(wrapped.lines.size(), 1u);
  EXPECT_FLOAT_EQ(wrapped.size, 40 * TextScale());
}

namespace {
struct MotionTest : ::testing::Test {
  MotionTest() {
    engine.RegisterScene(0, [](Scene&) {});
    engine.LoadSceneImmediately(0);
    tile = engine.activeScene()->CreateObject("tile");
    anim = tile->AddComponent<Animation>();
    anim->AddClip(AnimationClip::Make(
        "bounce", {Tween::Scale(0, 0.4f, 0.5f, 1, Ease::Linear),
                   Tween::OffsetY(0, 0.4f, -40, 0, Ease::Linear),
                   Tween::OffsetX(0, 0.4f, 30, 0, Ease::Linear),
                   Tween::Alpha(0, 0.4f, 0, 1, Ease::Linear), Tween::SetActive(0.5f, false)}));
    auto keep = AnimationClip::Make("shrinkAway", {Tween::Scale(0, 0.4f, 1, 0.2f, Ease::Linear)});
    keep->resetAtEnd = false;
    anim->AddClip(keep);
    engine.Frame(0.016);
  }
  OptionsReset reset;
  Engine engine;
  GameObject* tile = nullptr;
  Animation* anim = nullptr;
};
}  // namespace

TEST_F(MotionTest, ReducedMotionHoldsTheRestPoseButStillFadesAndHides) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    SetAccessibility({.reducedMotion = reduced});
    tile->SetActive(true);
    ASSERT_TRUE(anim->Play("bounce"));
    engine.Advance(0.2, 0.05);
    EXPECT_EQ(tile->animScale == 1.f, reduced);
    EXPECT_EQ(tile->animOffset.y == 0.f && tile->animOffset.x == 0.f, reduced);
    EXPECT_NEAR(tile->alpha, 0.5f, 0.05f);  // the fade runs either way
    engine.Advance(0.5, 0.05);
    EXPECT_FALSE(tile->activeSelf());  // and so does the hide
    EXPECT_FLOAT_EQ(tile->animScale, 1);
  }
}

TEST_F(MotionTest, AClipThatKeepsItsPoseEndsInItUnderReducedMotion) {
  SetAccessibility({.reducedMotion = true});
  ASSERT_TRUE(anim->Play("shrinkAway"));
  engine.Advance(0.2, 0.05);
  EXPECT_FLOAT_EQ(tile->animScale, 1);  // no shrinking on the way
  engine.Advance(0.4, 0.05);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(tile->animScale, 0.2f);  // but the pose it leaves is the same
}
