/*
 * Follows one pointer press from Down to Up or Cancel and decides whether it presses a control or
 * drags a scroll view. Down stores what HitTest found, Move may turn the press into a drag, which
 * drops the control, and Up finishes one or the other. Moves and releases with no press under way
 * are ignored.
 */
#include "platform/ui/EventSystem.h"

#include <cmath>
#include <functional>

#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ScrollRect.h"

namespace platform {

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
  engine_.SetPointerHandler(this);
}
EventSystem::~EventSystem() {
  // A handler installed since then stays in place.
  if (engine_.pointerHandler() == this) engine_.SetPointerHandler(nullptr);
}

Rect EventSystem::VisibleRect(const GameObject& object) {
  Rect r = object.worldRect;
  // Starts at the parent: an object's own clipsChildren limits its children, not itself.
  for (const GameObject* p = object.parent(); p; p = p->parent())
    if (p->clipsChildren) r = r.Intersect(p->worldRect);
  return r;
}

EventSystem::Hit EventSystem::HitTest(Vec2 point) const {
  Hit best;
  // Parents come before children and siblings go in order, as in painting, so the last hit
  // recorded is the topmost.
  std::function<void(GameObject&, bool)> visit = [&](GameObject& o, bool clippedOut) {
    if (!o.activeSelf() || o.destroyingNow()) return;
    const bool inside = o.worldRect.Contains(point);
    if (!clippedOut && inside) {
      bool stops = false;
      if (auto* img = o.GetComponent<Image>(); img && img->raycastTarget) stops = true;
      if (o.GetComponent<Selectable>()) stops = true;
      if (stops) best.object = &o;
    }
    // Children of a missed parent are still visited, since they may reach outside it unless it
    // clips.
    const bool childClipped = clippedOut || (o.clipsChildren && !inside);
    for (size_t i = 0; i < o.children().size(); ++i) visit(*o.children()[i], childClipped);
  };
  if (Scene* s = engine_.activeScene())
    for (size_t i = 0; i < s->root()->children().size(); ++i)
      visit(*s->root()->children()[i], false);
  for (size_t i = 0; i < engine_.persistentRoot()->children().size(); ++i)
    visit(*engine_.persistentRoot()->children()[i], false);
  // The hit object may be a picture inside a button inside a list, so the nearest control and the
  // nearest enabled scroll view are looked up separately among it and its ancestors.
  for (GameObject* p = best.object; p; p = p->parent()) {
    if (!best.selectable)
      if (auto* s = p->GetComponent<Selectable>()) best.selectable = s;
    if (!best.scroll)
      if (auto* sc = p->GetComponent<ScrollRect>(); sc && sc->isActiveAndEnabled())
        best.scroll = sc;
  }
  return best;
}

void EventSystem::OnPointer(const PointerEvent& ev) {
  switch (ev.phase) {
    case PointerPhase::Down: {
      Hit hit = HitTest(ev.position);
      pressing_ = true;
      dragging_ = false;
      target_ = hit.selectable;
      scroll_ = hit.scroll;
      start_ = last_ = ev.position;
      lastTime_ = engine_.time();
      velocity_ = 0;
      if (auto* t = target_.get(); t && t->interactable) t->pressedNow = true;
      engine_.dirty = true;
      break;
    }
    case PointerPhase::Move: {
      if (!pressing_) break;
      // Only vertical travel counts: from y 100, a move to 114 is still a press and 115 starts the
      // drag.
      if (!dragging_ && scroll_ && std::fabs(ev.position.y - start_.y) > kDragThreshold) {
        dragging_ = true;
        if (auto* t = target_.get()) t->pressedNow = false;
        target_ = nullptr;
        scroll_->BeginDrag();
      }
      if (dragging_ && scroll_) {
        const float dy = last_.y - ev.position.y;
        const double now = engine_.time();
        const double dt = now - lastTime_;
        scroll_->Drag(dy);
        // Two moves at nearly the same time would divide by almost zero, so the earlier velocity
        // is kept.
        if (dt > 1e-4) velocity_ = static_cast<float>(dy / dt);
        lastTime_ = now;
      }
      last_ = ev.position;
      break;
    }
    case PointerPhase::Up: {
      if (!pressing_) break;
      pressing_ = false;
      if (dragging_) {
        if (scroll_) scroll_->EndDrag(velocity_);
        dragging_ = false;
        break;
      }
      Selectable* t = target_.get();
      if (t) t->pressedNow = false;
      // Sliding off the control before release cancels the press.
      if (t && HitTest(ev.position).selectable == t) t->Press();
      target_ = nullptr;
      engine_.dirty = true;
      break;
    }
    case PointerPhase::Cancel:
      if (auto* t = target_.get()) t->pressedNow = false;
      if (dragging_ && scroll_) scroll_->EndDrag(0);
      pressing_ = dragging_ = false;
      target_ = nullptr;
      scroll_ = nullptr;
      break;
  }
}

void EventSystem::OnWheel(Vec2 position, float dy) {
  if (auto* sc = HitTest(position).scroll) sc->ScrollBy(-dy * 90);
}

}  // namespace platform
