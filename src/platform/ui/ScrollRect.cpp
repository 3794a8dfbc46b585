/*
 * Scrolls a content object vertically inside a viewport that clips it. Layout measures the content
 * and sets the scroll limit, and ScrollBy moves the offset within that limit and marks the engine
 * dirty. After a drag is released, Tick keeps applying the remaining velocity until it fades or an
 * end is reached.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ScrollRect::Awake() {
  if (gameObject()) gameObject()->clipsChildren = true;
  if (Engine* e = Engine::current()) e->AddFrameClient(this);
}

void ScrollRect::OnDestroy() {
  if (Engine* e = Engine::current()) e->RemoveFrameClient(this);
}

void ScrollRect::OnLayout(GameObject& self) {
  viewportH_ = self.localRect.h;
  if (!content) return;
  // Stays at -1 when no component reports a height; the content's own rect height is used then.
  float h = -1;
  for (auto& c : content->components())
    h = std::max(h, c->PreferredHeight(*content, self.localRect.w));
  if (h < 0) h = content->rect.size().y;
  h = std::max(h, viewportH_);
  maxScroll_ = std::max(0.f, h - viewportH_);
  Clamp();
  content->rect.anchorMin = content->rect.anchorMax = {0, 0};
  content->rect.offsetMin = {0, -scrollY};
  content->rect.offsetMax = {self.localRect.w, h - scrollY};
}

void ScrollRect::Clamp() {
  scrollY = std::clamp(scrollY, 0.f, maxScroll_);
}

void ScrollRect::ScrollBy(float dy) {
  scrollY += dy;
  Clamp();
  if (Engine* e = Engine::current()) e->dirty = true;
}

void ScrollRect::ScrollToShow(const Rect& r) {
  const Rect view = gameObject()->worldRect;
  const float scale = gameObject()->worldScale > 0 ? gameObject()->worldScale : 1;
  // World distances are divided by the scale because scrollY is in reference pixels: 30 above the
  // view at scale 2 scrolls by -15.
  if (r.y < view.y)
    ScrollBy((r.y - view.y) / scale);
  else if (r.y + r.h > view.y + view.h)
    ScrollBy((r.y + r.h - view.y - view.h) / scale);
}

void ScrollRect::BeginDrag() {
  dragging_ = true;
  velocity = 0;
}
void ScrollRect::Drag(float dy) {
  ScrollBy(dy);
}
void ScrollRect::EndDrag(float releaseVelocity) {
  dragging_ = false;
  velocity = releaseVelocity;
}

bool ScrollRect::wantsFrame() const {
  return !dragging_ && std::fabs(velocity) > 5 && isActiveAndEnabled();
}

void ScrollRect::Tick() {
  if (!wantsFrame()) return;
  const float dt = static_cast<float>(Time::deltaTime());
  ScrollBy(velocity * dt);
  // Raising the rate to the elapsed time keeps the decay independent of frame rate: at 0.135, a
  // velocity of 1000 is 135 after one second.
  velocity *= std::pow(decelerationRate, dt);
  if (scrollY <= 0 || scrollY >= maxScroll_) velocity = 0;
}

}  // namespace platform
