/*
 * Animates letters from one screen rect to another. Launch creates the flying object and queues
 * it, then the engine's frame calls drive Tick, which places each flight by the clock and destroys
 * it once its time is up. Frames are wanted only while flights are queued and the component is
 * active.
 */
#include "board/LetterFlights.h"

#include <algorithm>

#include "platform/ui/Accessibility.h"

void LetterFlights::Awake() {
  if (platform::Engine* e = platform::Engine::current()) e->AddFrameClient(this);
}

void LetterFlights::OnDestroy() {
  if (platform::Engine* e = platform::Engine::current()) e->RemoveFrameClient(this);
}

bool LetterFlights::Launch(const std::string& letters, platform::Rect from, platform::Rect to,
                           double delay) {
  if (platform::Accessibility().reducedMotion) return false;
  Flight flight;
  flight.object = gameObject()->CreateChild("Flight");
  auto* tile = flight.object->AddComponent<platform::Image>();
  tile->color = fill;
  tile->raycastTarget = false;
  tile->cornerRadius = 18;
  tile->shadow = 6;
  auto* label = flight.object->CreateChild("Letter");
  label->rect.Stretch();
  auto* text = label->AddComponent<platform::Text>();
  text->text = letters;
  text->color = ink;
  text->font = platform::FontFace::Tile;
  text->bold = true;
  text->fontSize = std::max(20.f, from.h * 0.5f);
  text->minSize = 14;
  flight.from = from;
  flight.to = to;
  // A delay puts the start in the future; until then Tick clamps the progress to 0 and the tile
  // waits at its starting rect.
  flight.start = platform::Time::time() + delay;
  Place(flight, 0);
  flights_.push_back(flight);
  if (platform::Engine* e = platform::Engine::current()) e->dirty = true;
  return true;
}

std::vector<platform::Rect> LetterFlights::destinations() const {
  std::vector<platform::Rect> out;
  for (const Flight& f : flights_) out.push_back(f.to);
  return out;
}

double LetterFlights::remaining() const {
  double last = 0;
  // Includes the delay still to run: just after a launch with delay 0.04 the result is about 0.34
  // seconds.
  for (const Flight& f : flights_)
    last = std::max(last, f.start + kSeconds - platform::Time::time());
  return last;
}

// Progress t runs from 0 to 1. Easing turns 0.25 into 0.125 and 0.75 into 0.875, and the halves
// meet at 0.5. The hop is zero at both ends and peaks at 20 times the scale halfway. Screen
// coordinates become local ones by subtracting the layer's origin and dividing by its scale.
void LetterFlights::Place(Flight& flight, float t) {
  // Eased in and out, with a small hop over the board on the way.
  const float e = t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  const platform::Rect& a = flight.from;
  const platform::Rect& b = flight.to;
  const platform::Rect origin = gameObject()->worldRect;
  const float scale = gameObject()->worldScale > 0 ? gameObject()->worldScale : 1;
  const float w = a.w + (b.w - a.w) * e, h = a.h + (b.h - a.h) * e;
  const float x = a.x + (b.x - a.x) * e, y = a.y + (b.y - a.y) * e - 80 * t * (1 - t) * scale;
  flight.object->rect.Place({0, 0}, {(x - origin.x) / scale, (y - origin.y) / scale},
                            {w / scale, h / scale}, {0, 0});
  if (auto* label = flight.object->Find("Letter"))
    if (auto* text = label->GetComponent<platform::Text>())
      text->fontSize = std::max(14.f, h / scale * 0.62f);
}

void LetterFlights::Tick() {
  const double now = platform::Time::time();
  std::vector<Flight> still;
  for (Flight& flight : flights_) {
    const double t = (now - flight.start) / kSeconds;
    if (t >= 1) {
      platform::Destroy(flight.object);
      continue;
    }
    Place(flight, static_cast<float>(std::max(0.0, t)));
    still.push_back(flight);
  }
  // Survivors keep their launch order, which destinations() promises.
  flights_ = std::move(still);
  if (platform::Engine* e = platform::Engine::current()) e->dirty = true;
}
