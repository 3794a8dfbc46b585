#pragma once
// A vertical scroll view: its object is the viewport (it clips its children), `content` is
// the child that scrolls. Dragging, the mouse wheel and inertia move it.
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace platform {

class ScrollRect : public Component, public FrameClient {
 public:
  GameObject* content = nullptr;
  float scrollY = 0;  // how far the content is scrolled up, in reference pixels
  float velocity = 0;
  float decelerationRate = 0.135f;  // velocity kept per second

  void Awake() override;
  void OnDestroy() override;
  void OnLayout(GameObject& self) override;

  float maxScroll() const { return maxScroll_; }
  void ScrollBy(float dy);
  // Scrolls the least amount that shows the whole of `rect` (a world rect inside content).
  void ScrollToShow(const Rect& rect);

  // Called by the event system.
  void BeginDrag();
  void Drag(float dy);
  void EndDrag(float releaseVelocity);
  bool dragging() const { return dragging_; }

  bool wantsFrame() const override;
  void Tick() override;

 private:
  void Clamp();
  float maxScroll_ = 0;
  float viewportH_ = 0;
  bool dragging_ = false;
};

}  // namespace platform
