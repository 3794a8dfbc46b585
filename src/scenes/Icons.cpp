/*
 * Builds the icons as lists of filled paths, each with a colour, in a unit box where x runs right
 * and y runs down. An Add function first makes a stretched child through Holder, then appends
 * layers to it; a later layer covers an earlier one, so the order of the pushes is the order of
 * depth. One-colour icons take their single layer from Outline, while the coins, piles, medal and
 * star compose theirs from theme colours.
 */
#include "scenes/Icons.h"

#include <cmath>
#include <numbers>

#include "scenes/Theme.h"

namespace icons {
namespace {
using platform::Path;
using platform::Rect;
using platform::ShapeLayer;
using platform::Vec2;
constexpr float kPi = std::numbers::pi_v<float>;

// The child fills its parent, so the caller sizes the icon by sizing the parent, or by changing
// the rect of the returned icon's object. The layers start empty.
platform::VectorIcon* Holder(GameObject& parent, const std::string& name) {
  auto* object = parent.CreateChild(name);
  object->rect.Stretch();
  return object->AddComponent<platform::VectorIcon>();
}

// An arrow head at `tip` pointing along `direction` (a unit vector).
Path& ArrowHead(Path& path, Vec2 tip, Vec2 direction, float size) {
  // For tip (0.92, 0.3), direction (1, 0) and size 0.17 the base lies at x = 0.75, reaches about
  // 0.105 to either side, and the point ends at x = 0.94. A direction that is not of unit length
  // would scale the head as well.
  const Vec2 back = tip - direction * size;
  const Vec2 side{-direction.y * size * 0.62f, direction.x * size * 0.62f};
  return path.Polygon({tip + direction * (size * 0.12f), back + side, back - side});
}

// The cone's mouth ends at x = 0.5, which leaves the right half of the box free for the waves or
// the cross.
Path Speaker() {
  return Path().Polygon({{0.14f, 0.38f},
                         {0.30f, 0.38f},
                         {0.50f, 0.20f},
                         {0.50f, 0.80f},
                         {0.30f, 0.62f},
                         {0.14f, 0.62f}});
}

// One coin seen from the front, `r` its radius.
void FrontCoin(std::vector<ShapeLayer>& layers, Vec2 c, float r) {
  // The face at 0.84 of the radius leaves a visible rim of 0.16. With y running down, the angles
  // of the shine, from 1.08 to 1.42 pi, fall on the upper left.
  layers.push_back({Path().Circle(c, r), theme::kCoinRim});
  layers.push_back({Path().Circle(c, r * 0.84f), theme::kCoin});
  layers.push_back({Path().Ring(c, r * 0.6f, r * 0.1f), theme::kCoinRim.WithAlpha(0.75f)});
  layers.push_back({Path().Star(c, r * 0.3f, r * 0.13f, 5), theme::kCoinRim.WithAlpha(0.9f)});
  layers.push_back({Path().Arc(c, r * 0.72f, kPi * 1.08f, kPi * 1.42f, r * 0.1f),
                    theme::kWhiteText.WithAlpha(0.7f)});
}

// A coin seen edge on, lying in a stack: its rim and its lit top.
void StackedCoin(std::vector<ShapeLayer>& layers, float x, float y, float w) {
  const float h = w * 0.3f;
  layers.push_back({Path().RoundedRect({x, y, w, h}, h / 2), theme::kCoinRim});
  layers.push_back({Path().RoundedRect({x + w * 0.05f, y + h * 0.12f, w * 0.9f, h * 0.5f}, h / 4),
                    theme::kCoin});
}

// Coins are laid from the bottom up, so each one covers part of the coin below. A coin is 0.3 w
// high but rises by only 0.2 w, which hides a third of it. Five coins of width 0.34 standing on
// 0.9 reach up to 0.9 - 0.102 - 4 * 0.068 = 0.526. Zero coins add nothing.
void Stack(std::vector<ShapeLayer>& layers, float x, float bottom, float w, int coins) {
  const float step = w * 0.2f;
  for (int i = 0; i < coins; ++i)
    StackedCoin(layers, x, bottom - w * 0.3f - step * static_cast<float>(i), w);
}
}  // namespace

// The switch has no default: a new Kind without a case here compiles and yields an empty path,
// hence an invisible icon.
Path Outline(Kind kind) {
  Path p;
  switch (kind) {
    case Kind::SmallHint:
      // The square it reveals, under the glass.
      p.RoundedRect({0.33f, 0.33f, 0.2f, 0.2f}, 0.04f);
      // The ring is centred on the square's middle, (0.43, 0.43). The handle starts about 0.255
      // from there, on the ring's own line of radius 0.25, so that the two join without a gap.
      p.Ring({0.43f, 0.43f}, 0.25f, 0.08f);
      p.Line({0.61f, 0.61f}, {0.84f, 0.84f}, 0.13f);
      break;
    case Kind::BigHint:
      p.Circle({0.5f, 0.4f}, 0.26f);
      p.Polygon({{0.34f, 0.56f}, {0.66f, 0.56f}, {0.62f, 0.7f}, {0.38f, 0.7f}});
      p.RoundedRect({0.38f, 0.73f, 0.24f, 0.06f}, 0.03f);
      p.RoundedRect({0.41f, 0.82f, 0.18f, 0.06f}, 0.03f);
      // The filament, cut out of the glass.
      p.Hole({{0.44f, 0.52f}, {0.47f, 0.52f}, {0.47f, 0.36f}, {0.44f, 0.36f}});
      p.Hole({{0.53f, 0.52f}, {0.56f, 0.52f}, {0.56f, 0.36f}, {0.53f, 0.36f}});
      break;
    case Kind::Shuffle:
      p.Polyline({{0.12f, 0.3f}, {0.32f, 0.3f}, {0.62f, 0.7f}, {0.76f, 0.7f}}, 0.09f);
      p.Polyline({{0.12f, 0.7f}, {0.32f, 0.7f}, {0.62f, 0.3f}, {0.76f, 0.3f}}, 0.09f);
      // The head's base at x = 0.75 lies just behind the line's end at 0.76, so shaft and head
      // overlap instead of leaving a seam.
      ArrowHead(p, {0.92f, 0.3f}, {1, 0}, 0.17f);
      ArrowHead(p, {0.92f, 0.7f}, {1, 0}, 0.17f);
      break;
    case Kind::Back:
      p.Polyline({{0.62f, 0.2f}, {0.34f, 0.5f}, {0.62f, 0.8f}}, 0.12f);
      break;
    case Kind::Close:
      p.Line({0.25f, 0.25f}, {0.75f, 0.75f}, 0.11f).Line({0.75f, 0.25f}, {0.25f, 0.75f}, 0.11f);
      break;
    case Kind::Plus:
      p.Line({0.5f, 0.24f}, {0.5f, 0.76f}, 0.14f).Line({0.24f, 0.5f}, {0.76f, 0.5f}, 0.14f);
      break;
    case Kind::Check:
      p.Polyline({{0.22f, 0.52f}, {0.42f, 0.72f}, {0.8f, 0.3f}}, 0.13f);
      break;
    case Kind::Lock:
      // The angles pi to 2 pi give the upper half of the circle. The two legs continue it
      // downwards: the radius 0.17 puts the left one at x = 0.33, and half the stroke of 0.09 on
      // either side gives 0.285 to 0.375. They end at 0.5, inside the body that starts at 0.46.
      p.Arc({0.5f, 0.4f}, 0.17f, kPi, 2 * kPi, 0.09f);
      p.Polygon({{0.285f, 0.4f}, {0.375f, 0.4f}, {0.375f, 0.5f}, {0.285f, 0.5f}});
      p.Polygon({{0.625f, 0.4f}, {0.715f, 0.4f}, {0.715f, 0.5f}, {0.625f, 0.5f}});
      p.RoundedRect({0.2f, 0.46f, 0.6f, 0.42f}, 0.08f);
      p.CircleHole({0.5f, 0.62f}, 0.06f);
      p.Hole({{0.47f, 0.64f}, {0.53f, 0.64f}, {0.55f, 0.78f}, {0.45f, 0.78f}});
      break;
    case Kind::SoundOn:
      p.Append(Speaker());
      // Both waves share one centre at the cone's mouth and span 45 degrees up and down; their
      // radii put them at x = 0.66 and x = 0.8.
      p.Arc({0.5f, 0.5f}, 0.16f, -kPi / 4, kPi / 4, 0.07f);
      p.Arc({0.5f, 0.5f}, 0.3f, -kPi / 4, kPi / 4, 0.07f);
      break;
    case Kind::Sad:
      p.Ring({0.5f, 0.5f}, 0.38f, 0.08f);
      p.Circle({0.37f, 0.42f}, 0.055f).Circle({0.63f, 0.42f}, 0.055f);
      // The circle's centre lies below the mouth, so its upper part is drawn: the middle is at y =
      // 0.6 and the corners drop to about 0.68, which makes the frown.
      p.Arc({0.5f, 0.8f}, 0.2f, kPi * 1.2f, kPi * 1.8f, 0.07f);
      break;
    case Kind::SoundOff:
      p.Append(Speaker());
      p.Line({0.62f, 0.38f}, {0.86f, 0.62f}, 0.08f).Line({0.86f, 0.38f}, {0.62f, 0.62f}, 0.08f);
      break;
  }
  return p;
}

platform::VectorIcon* Add(GameObject& parent, const std::string& name, Kind kind, Color ink) {
  auto* icon = Holder(parent, name);
  icon->layers.push_back({Outline(kind), ink});
  return icon;
}

platform::VectorIcon* AddCoin(GameObject& parent, const std::string& name) {
  auto* icon = Holder(parent, name);
  FrontCoin(icon->layers, {0.5f, 0.5f}, 0.48f);
  return icon;
}

platform::VectorIcon* AddCoinPile(GameObject& parent, const std::string& name, int size) {
  auto* icon = Holder(parent, name);
  auto& l = icon->layers;
  // Sizes outside 0 to 2, negative ones included, get the largest heap. The front coins are added
  // after the stacks so that they stand before them.
  switch (size) {
    case 0:  // a small stack and one coin
      Stack(l, 0.2f, 0.9f, 0.38f, 3);
      FrontCoin(l, {0.66f, 0.7f}, 0.2f);
      break;
    case 1:  // two stacks and a coin
      Stack(l, 0.08f, 0.9f, 0.34f, 3);
      Stack(l, 0.4f, 0.9f, 0.34f, 5);
      FrontCoin(l, {0.78f, 0.72f}, 0.18f);
      break;
    case 2:  // three stacks
      Stack(l, 0.04f, 0.9f, 0.3f, 4);
      Stack(l, 0.35f, 0.9f, 0.3f, 7);
      Stack(l, 0.66f, 0.9f, 0.3f, 5);
      FrontCoin(l, {0.5f, 0.76f}, 0.17f);
      break;
    default:  // a heap: four stacks behind, coins in front
      Stack(l, 0.02f, 0.82f, 0.28f, 5);
      Stack(l, 0.26f, 0.78f, 0.28f, 8);
      Stack(l, 0.5f, 0.78f, 0.28f, 9);
      Stack(l, 0.72f, 0.82f, 0.26f, 6);
      FrontCoin(l, {0.26f, 0.78f}, 0.17f);
      FrontCoin(l, {0.56f, 0.8f}, 0.18f);
      FrontCoin(l, {0.82f, 0.82f}, 0.14f);
      break;
  }
  return icon;
}

platform::VectorIcon* AddMedal(GameObject& parent, const std::string& name) {
  auto* icon = Holder(parent, name);
  auto& l = icon->layers;
  // The ribbon's two tails behind the disc.
  l.push_back({Path().Polygon({{0.3f, 0.02f}, {0.46f, 0.02f}, {0.56f, 0.4f}, {0.4f, 0.44f}}),
               theme::kNegative});
  l.push_back({Path().Polygon({{0.54f, 0.02f}, {0.7f, 0.02f}, {0.6f, 0.44f}, {0.44f, 0.4f}}),
               theme::kAccentDark});
  // The disc's top edge is at 0.62 - 0.36 = 0.26, above the ribbon's lower ends at 0.4 to 0.44, so
  // the disc hides where the tails stop.
  const Vec2 c{0.5f, 0.62f};
  l.push_back({Path().Circle(c, 0.36f), theme::kCoinRim});
  l.push_back({Path().Circle(c, 0.3f), theme::kCoin});
  l.push_back({Path().Ring(c, 0.24f, 0.025f), theme::kCoinRim.WithAlpha(0.8f)});
  l.push_back({Path().Star(c, 0.17f, 0.075f, 5), theme::kWhiteText});
  l.push_back(
      {Path().Arc(c, 0.27f, kPi * 1.1f, kPi * 1.4f, 0.03f), theme::kWhiteText.WithAlpha(0.7f)});
  return icon;
}

platform::VectorIcon* AddStar(GameObject& parent, const std::string& name, Color fill) {
  auto* icon = Holder(parent, name);
  // An upright five-pointed star reaches its full radius upwards but only about 0.81 of it
  // downwards. The centre at 0.54 evens this out: the star spans roughly 0.06 to 0.93.
  icon->layers.push_back({Path().Star({0.5f, 0.54f}, 0.48f, 0.2f, 5), fill});
  return icon;
}

}  // namespace icons
