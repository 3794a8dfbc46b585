/*
 * Throws image pieces and moves them until their lifetime is over. Burst creates the child objects
 * with random sizes, angles and speeds, and Tick then integrates their flight, places them and
 * destroys the old ones. Positions are kept relative to the burst's origin, so pieces follow the
 * object's rect when it is resized.
 */
#include "platform/ui/Confetti.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Graphics.h"

namespace platform {

void Confetti::Awake() {
  if (Engine* e = Engine::current()) e->AddFrameClient(this);
}

void Confetti::OnDestroy() {
  if (Engine* e = Engine::current()) e->RemoveFrameClient(this);
}

void Confetti::Celebrate() {
  Burst({0.06f, 0.78f}, -1.45f, -0.75f);
  // Mirrors the left burst: y grows downwards, so these angles point up and to the left.
  Burst({0.94f, 0.78f}, -2.4f, -1.7f);
}

void Confetti::Burst(Vec2 origin, float fromAngle, float toAngle) {
  // An empty colour list would make the modulo below divide by zero.
  if (Accessibility().reducedMotion || colours.empty()) return;
  const double now = Time::time();
  lastTick_ = now;
  for (int i = 0; i < count; ++i) {
    Piece p;
    p.object = gameObject()->CreateChild("Piece");
    auto* image = p.object->AddComponent<Image>();
    image->color = colours[static_cast<size_t>(i) % colours.size()];
    image->raycastTarget = false;
    // Every third piece is a circle: 22 wide with a corner radius of 11.
    const bool round = i % 3 == 0;
    p.size = round ? Vec2{22, 22} : Vec2{Random::Range(14.f, 22.f), Random::Range(26.f, 40.f)};
    image->cornerRadius = round ? 11 : 4;
    p.from = origin;
    const float angle = Random::Range(fromAngle, toAngle);
    const float v = speed * Random::Range(0.45f, 1.f);
    p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
    p.at = {0, 0};
    p.wobble = Random::Range(0.f, 6.28f);
    p.born = now;
    pieces_.push_back(p);
  }
  // Places the new pieces at once; lastTick_ was just set to now, so they don't move yet.
  Tick();
}

void Confetti::Tick() {
  const double now = Time::time();
  // After a long pause the flight advances by 0.1 s at most, while age follows the real clock, so
  // pieces still expire on time.
  const float dt = static_cast<float>(std::min(0.1, now - lastTick_));
  lastTick_ = now;
  const Rect box = gameObject()->worldRect;
  const float scale = gameObject()->worldScale > 0 ? gameObject()->worldScale : 1;
  std::vector<Piece> alive;
  for (Piece& p : pieces_) {
    const float age = static_cast<float>(now - p.born);
    if (age >= lifetime) {
      Destroy(p.object);
      continue;
    }
    // Gravity, and air that slows the pieces so they flutter down.
    p.velocity.y += 2600 * dt;
    // As a power of dt the drag hardly depends on the frame rate: 12% of the speed is left after
    // one second, in one step or in many.
    p.velocity = p.velocity * std::pow(0.12f, dt);
    p.at = p.at + p.velocity * dt;
    // The flutter: a piece turns its face and edge to the eye, so its width breathes.
    const float turn = std::fabs(std::cos(p.wobble + age * 9));
    const Vec2 size{std::max(4.f, p.size.x * turn), p.size.y};
    const Vec2 from{box.w / scale * p.from.x, box.h / scale * p.from.y};
    p.object->rect.Place({0, 0}, from + p.at, size);
    // With a lifetime of 1.4 s a piece is opaque until 0.98 s and at half alpha at 1.19 s.
    const float fade = age / lifetime;
    p.object->alpha = fade < 0.7f ? 1 : std::max(0.f, (1 - fade) / 0.3f);
    alive.push_back(p);
  }
  pieces_ = std::move(alive);
  if (Engine* e = Engine::current()) e->dirty = true;
}

}  // namespace platform
