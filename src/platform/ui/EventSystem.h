#pragma once
// Turns pointer events into presses and scroll drags, by hit-testing the laid-out tree.
#include <optional>

#include "platform/core/Engine.h"

namespace platform {

class Selectable;
class ScrollRect;

class EventSystem : public PointerHandler {
 public:
  explicit EventSystem(Engine& engine);
  ~EventSystem() override;

  void OnPointer(const PointerEvent& event) override;
  void OnWheel(Vec2 position, float dy) override;
  bool busy() const override { return pressing_; }

  struct Hit {
    GameObject* object = nullptr;  // the topmost object hit that stops presses
    Selectable* selectable = nullptr;
    ScrollRect* scroll = nullptr;
  };
  // What a press at `point` reaches (uses the last layout).
  Hit HitTest(Vec2 point) const;
  // The part of the object's rect that is visible on screen, after the clipping of its
  // ancestors; empty when nothing shows.
  static Rect VisibleRect(const GameObject& object);

  static constexpr float kDragThreshold = 14;

 private:
  Engine& engine_;
  bool pressing_ = false;
  bool dragging_ = false;
  Weak<Selectable> target_;
  Weak<ScrollRect> scroll_;
  Vec2 start_{};
  Vec2 last_{};
  double lastTime_ = 0;
  float velocity_ = 0;
};

}  // namespace platform
