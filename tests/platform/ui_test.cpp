/*
 * Drives a whole engine without a window and checks the rectangles, callbacks and drawing calls
 * that come out. The fixture loads one empty scene with a root object, and tests hang their own
 * objects under it, in the pixels of the 1080 x 1920 reference screen. Tests that read a worldRect
 * call Layout first, since positions are worked out there and not when a rect is set. Pointer
 * events are queued with PushPointer and handled in the next Frame, while animations move on with
 * Advance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Painter.h"
#include "platform/ui/ScrollRect.h"

using namespace platform;

namespace {
struct UiTest : ::testing::Test {
  UiTest() : events(engine) {
    // The scene has to be registered before it can be loaded, and loaded before there is an active
    // scene to hold the root.
    engine.RegisterScene(0, [](Scene&) {});
    engine.LoadSceneImmediately(0);
    root = engine.activeScene()->CreateObject("root");
  }
  // Press and release go into separate frames, as from a real finger, so the press is fully
  // handled before the release arrives.
  void Tap(Vec2 at) {
    engine.PushPointer({PointerPhase::Down, at, 0});
    engine.Frame(0.016);
    engine.PushPointer({PointerPhase::Up, at, 0});
    engine.Frame(0.016);
  }
  // Declared before events, which is built from it: members are built in this order and destroyed
  // in reverse, so the event system goes first.
  Engine engine;
  EventSystem events;
  GameObject* root = nullptr;
};
}  // namespace

TEST_F(UiTest, AnchorsAndOffsetsPlaceRectsInReferencePixels) {
  auto* panel = root->CreateChild("panel");
  // Insets from the parent's edges: 1080 - 40 - 40 = 1000 wide and 1920 - 100 - 200 = 1620 high.
  panel->rect.Stretch(40, 100, 40, 200);
  auto* box = panel->CreateChild("box");
  // Anchor and pivot are both the top right corner. The panel's is at (1040, 100), the offset
  // moves it to (1030, 110), and the box reaches 200 to the left of that, to 830.
  box->rect.Place({1, 0}, {-10, 10}, {200, 100}, {1, 0});
  engine.Layout();
  EXPECT_EQ(panel->worldRect, (Rect{40, 100, 1000, 1620}));
  EXPECT_EQ(box->worldRect, (Rect{830, 110, 200, 100}));
}

TEST_F(UiTest, AnimationScaleScalesTheSubtreeAboutItsCentre) {
  auto* panel = root->CreateChild("panel");
  panel->rect.Place({0, 0}, {100, 100}, {200, 200}, {0, 0});
  auto* inner = panel->CreateChild("inner");
  inner->rect.Stretch(50, 50, 50, 50);
  // The panel's centre is (200, 200), so its span 100 to 300 shrinks to 150 to 250. The child
  // shrinks about the same point, not its own corner: 150 to 250 becomes 175 to 225.
  panel->animScale = 0.5f;
  engine.Layout();
  EXPECT_EQ(panel->worldRect, (Rect{150, 150, 100, 100}));
  EXPECT_EQ(inner->worldRect, (Rect{175, 175, 50, 50}));
  EXPECT_FLOAT_EQ(inner->worldScale, 0.5f);
}

TEST_F(UiTest, GridPlacesCellsInRowsOfTheColumnCount) {
  auto* grid = root->CreateChild("grid");
  grid->rect.Place({0, 0}, {0, 0}, {1080, 1000}, {0, 0});
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->cellSize = {160, 160};
  layout->spacing = {10, 10};
  layout->constraintCount = 6;
  for (int i = 0; i < 8; ++i) grid->CreateChild("c");
  grid->GetChild(1)->SetActive(false);  // inactive children take no cell
  engine.Layout();
  // A full row is 1010 wide, which leaves 35 on each side. Child 2 gets the second cell because
  // child 1 is inactive, and child 7, the seventh active one, starts the second row. Two rows and
  // one gap are 330 high.
  const float x0 = (1080 - (6 * 160 + 5 * 10)) / 2.f;
  EXPECT_EQ(grid->GetChild(0)->worldRect, (Rect{x0, 0, 160, 160}));
  EXPECT_EQ(grid->GetChild(2)->worldRect, (Rect{x0 + 170, 0, 160, 160}));
  EXPECT_EQ(grid->GetChild(7)->worldRect, (Rect{x0, 170, 160, 160}));
  EXPECT_EQ(layout->rows(*grid), 2);
  EXPECT_FLOAT_EQ(layout->PreferredHeight(*grid, 1080), 330);
}

TEST_F(UiTest, TapPressesTheTopmostButtonAndNotWhatIsCovered) {
  int under = 0, over = 0;
  auto* a = root->CreateChild("a");
  a->rect.Place({0, 0}, {100, 100}, {300, 300}, {0, 0});
  a->AddComponent<Image>();
  a->AddComponent<Button>()->onClick.AddListener([&] { ++under; });
  auto* b = root->CreateChild("b");
  b->rect.Place({0, 0}, {200, 200}, {300, 300}, {0, 0});
  b->AddComponent<Image>();
  b->AddComponent<Button>()->onClick.AddListener([&] { ++over; });
  Tap({250, 250});  // both contain the point; b is drawn later
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  // Only a is here: it spans 100 to 400, and b starts at 200.
  Tap({150, 150});
  EXPECT_EQ(under, 1);
  b->GetComponent<Button>()->interactable = false;
  Tap({250, 250});  // a disabled button still swallows the press
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 1);
  Tap({900, 900});  // nothing there
  EXPECT_EQ(under + over, 2);
}

TEST_F(UiTest, ReleasingOutsideTheButtonDoesNotPressIt) {
  int pressed = 0;
  auto* a = root->CreateChild("a");
  a->rect.Place({0, 0}, {0, 0}, {200, 200}, {0, 0});
  a->AddComponent<Image>();
  a->AddComponent<Button>()->onClick.AddListener([&] { ++pressed; });
  engine.PushPointer({PointerPhase::Down, {100, 100}, 0});
  engine.Frame(0.016);
  engine.PushPointer({PointerPhase::Up, {500, 500}, 0});
  engine.Frame(0.016);
  EXPECT_EQ(pressed, 0);
}

TEST_F(UiTest, DraggingAScrollViewScrollsAndCancelsThePress) {
  int pressed = 0;
  auto* view = root->CreateChild("view");
  view->rect.Place({0, 0}, {0, 0}, {1080, 400}, {0, 0});
  auto* scroll = view->AddComponent<ScrollRect>();
  auto* content = view->CreateChild("content");
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->constraintCount = 1;
  grid->spacing = {0, 0};
  scroll->content = content;
  for (int i = 0; i < 10; ++i) {
    auto* cell = content->CreateChild("cell");
    cell->AddComponent<Image>();
    cell->AddComponent<Button>()->onClick.AddListener([&] { ++pressed; });
  }
  engine.Layout();
  // Ten cells at the grid's default height of 160 in a viewport of 400 leave 1200 to scroll.
  EXPECT_FLOAT_EQ(scroll->maxScroll(), 10 * 160 - 400);
  engine.PushPointer({PointerPhase::Down, {540, 300}, 0});
  engine.Frame(0.016);
  engine.PushPointer({PointerPhase::Move, {540, 200}, 0});
  engine.Frame(0.016);
  // The content has moved along with the pointer, so the release is still over the cell that was
  // pressed. It is the drag that cancels the press, not leaving the button.
  engine.PushPointer({PointerPhase::Up, {540, 200}, 0});
  engine.Frame(0.016);
  EXPECT_EQ(pressed, 0);
  EXPECT_GT(scroll->scrollY, 50);
  // Cells scrolled out of the viewport cannot be hit through the clipping.
  engine.Layout();
  // The point lies below the viewport, which ends at 400, though the content has a cell there.
  EXPECT_EQ(events.HitTest({540, 500}).selectable, nullptr);
}

TEST_F(UiTest, ToggleFromCodeNeverNotifies) {
  auto* t = root->CreateChild("t")->AddComponent<Toggle>();
  int calls = 0;
  t->onValueChanged.AddListener([&](bool) { ++calls; });
  t->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(t->isOn());
  EXPECT_EQ(calls, 0);
  // Switches the toggle on and notifies, unlike the silent setter above.
  t->Press();
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(calls, 1);
  t->Press();  // on, not allowed to switch off: reports the choice again
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(calls, 2);
}

TEST_F(UiTest, NamedAnimationPlaysItsTweensAndCallsItsEnd) {
  auto* o = root->CreateChild("tile");
  auto* anim = o->AddComponent<Animation>();
  // The numbers are start, duration, from and to, so the two tweens run one after the other and
  // the clip lasts 0.4 seconds.
  anim->AddClip(AnimationClip::Make("pop", {Tween::Scale(0, 0.2f, 1, 0.5f, Ease::Linear),
                                            Tween::Alpha(0.2f, 0.2f, 1, 0, Ease::Linear)}));
  auto clip =
      AnimationClip::Make("hide", {Tween::Alpha(0, 0.1f, 1, 0), Tween::SetActive(0.1f, false)});
  // This clip has to leave the object inactive, so it keeps its last state instead of restoring
  // the pose as "pop" does.
  clip->resetAtEnd = false;
  anim->AddClip(clip);
  std::string ended;
  anim->onClipEnd = [&](const std::string& n) { ended = n; };
  engine.Frame(0.016);
  ASSERT_TRUE(anim->Play("pop"));
  EXPECT_TRUE(engine.needsFrame());
  // Goes on by 0.1 seconds in steps of 0.05. That is half of the scale tween, hence 0.75 between 1
  // and 0.5.
  engine.Advance(0.1, 0.05);
  EXPECT_NEAR(o->animScale, 0.75f, 1e-4);
  // Now at 0.3, half way through the alpha tween that began at 0.2. The next call passes the end
  // at 0.4.
  engine.Advance(0.2, 0.05);
  EXPECT_NEAR(o->alpha, 0.5f, 1e-4);
  engine.Advance(0.2, 0.05);
  EXPECT_EQ(ended, "pop");
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(o->animScale, 1);  // the pose is restored at the end
  EXPECT_FALSE(engine.needsFrame());

  anim->Play("hide");
  engine.Advance(0.2, 0.05);
  EXPECT_FALSE(o->activeSelf());
  // An unknown name is answered with false, not an error.
  EXPECT_FALSE(anim->Play("missing"));
}

namespace {
enum class HiddenBy { ItsObject, ItsParent, DisablingTheComponent };
// GoogleTest finds this by its name and namespace and prints the value with it; the suite below
// also takes its test names from it.
void PrintTo(HiddenBy h, std::ostream* os) {
  *os << (h == HiddenBy::ItsObject   ? "ItsObject"
          : h == HiddenBy::ItsParent ? "ItsParent"
                                     : "DisablingTheComponent");
}

// Runs one test body for each way of hiding. Show hides or shows through the object, its parent or
// the component, whichever the parameter says.
struct HiddenClipTest : UiTest, ::testing::WithParamInterface<HiddenBy> {
  void Show(bool shown) {
    switch (GetParam()) {
      case HiddenBy::ItsObject:
        tile->SetActive(shown);
        break;
      case HiddenBy::ItsParent:
        panel->SetActive(shown);
        break;
      case HiddenBy::DisablingTheComponent:
        anim->enabled = shown;
        break;
    }
  }
  // These initializers run after the UiTest constructor has made root, and in this order: each one
  // uses the object before it, so they cannot be swapped.
  GameObject* panel = root->CreateChild("panel");
  GameObject* tile = panel->CreateChild("tile");
  Animation* anim = tile->AddComponent<Animation>();
};
}  // namespace

TEST_P(HiddenClipTest, AClipPausesWhileHiddenAndGoesOnFromWhereItWasWhenShown) {
  // Shrinks from 1 to 0 in 0.4 seconds, so the scale tells the time played: 0.75 after 0.1 and 0.5
  // after 0.2. The hidden second adds nothing, and the last 0.25 passes the end.
  anim->AddClip(AnimationClip::Make("shrink", {Tween::Scale(0, 0.4f, 1, 0, Ease::Linear)}));
  int ends = 0;
  anim->onClipEnd = [&](const std::string&) { ++ends; };
  engine.Frame(0.05);
  ASSERT_TRUE(anim->Play("shrink"));
  engine.Advance(0.1, 0.05);
  ASSERT_NEAR(tile->animScale, 0.75f, 1e-4);

  Show(false);
  engine.Advance(1.0, 0.05);  // far longer than the clip
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_NEAR(tile->animScale, 0.75f, 1e-4);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(engine.needsFrame());  // a paused clip keeps no loop awake

  Show(true);
  engine.Advance(0.1, 0.05);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_NEAR(tile->animScale, 0.5f, 1e-4);
  engine.Advance(0.25, 0.05);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(anim->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(EveryWayToHide, HiddenClipTest,
                         ::testing::Values(HiddenBy::ItsObject, HiddenBy::ItsParent,
                                           HiddenBy::DisablingTheComponent),
                         [](const ::testing::TestParamInfo<HiddenBy>& info) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ, which the enumerator names do.
                           std::ostringstream name;
                           PrintTo(info.param, &name);
                           return name.str();
                         });

TEST(TextLayout, WrapsAtWordsAndShrinksToFit) {
  NullCanvas canvas;  // 0.55 x size per character
  Text t;
  t.fontSize = 100;
  t.text = "aaaa bbbb";
  t.bestFit = false;
  // At 55 a character "aaaa" is 220 wide and fits into 300, but both words with the space are 495
  // and do not.
  auto r = LayoutText(canvas, t, {0, 0, 300, 1000}, 1);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0].text, "aaaa");
  t.text = "line one\nline two";
  // With 2000 to fill, width forces no break here; the second line comes from the newline alone.
  r = LayoutText(canvas, t, {0, 0, 2000, 1000}, 1);
  EXPECT_EQ(r.lines.size(), 2u);
  t.text = "abcdefghij";  // 550 wide at 100
  t.bestFit = true;
  // Ten characters take 5.5 times the size, so to fit 300 the size has to drop to about 54.5. The
  // check allows half a pixel for rounding.
  r = LayoutText(canvas, t, {0, 0, 300, 200}, 1);
  EXPECT_LE(canvas.MeasureText(t.text, r.size, t.font, false), 300.5f);
  EXPECT_LT(r.size, 100);
}

// A backend that fetches pictures on demand learns from the painter which ones are drawn
// before their pixels arrive, and where; a shown picture is drawn, a hidden one never asked for.
struct PictureRequests : NullCanvas {
  void DrawImage(const Sprite& sprite, const Rect&, const Rect& dst, Color, float) override {
    drawn.push_back({sprite.file, dst});
  }
  void WantImage(const Sprite& sprite, const Rect& dst) override {
    wanted.push_back({sprite.file, dst});
  }
  std::vector<std::pair<std::string, Rect>> drawn, wanted;
};

TEST_F(UiTest, PainterAsksForPicturesNotYetArrivedWhereTheyAreDrawn) {
  // A width of 0 stands for a picture whose pixels are not there yet; the height is set to the
  // same number.
  auto picture = [&](const char* name, Vec2 at, int width) {
    auto* o = root->CreateChild(name);
    o->rect.Place({0, 0}, at, {100, 80}, {0, 0});
    auto* image = o->AddComponent<Image>();
    image->sprite = std::make_shared<Sprite>();
    image->sprite->file = name;
    image->sprite->width = width;
    image->sprite->height = width;
    return o;
  };
  picture("arriving", {10, 20}, 0);
  picture("arrived", {300, 20}, 64);
  // Has no pixels either, so it would be asked for if the painter did not pass over inactive
  // objects.
  picture("hidden", {10, 400}, 0)->SetActive(false);
  PictureRequests canvas;
  Painter(canvas).Paint(engine, Color{0, 0, 0, 1});
  using Seen = std::vector<std::pair<std::string, Rect>>;
  EXPECT_EQ(canvas.wanted, (Seen{{"arriving", Rect{10, 20, 100, 80}}}));
  EXPECT_EQ(canvas.drawn, (Seen{{"arrived", Rect{300, 20, 100, 80}}}));
}
