#pragma once
// Layout groups: they place their active children in the object's rect, in sibling order.
#include "platform/core/Object.h"

namespace platform {

struct Padding {
  float left = 0, top = 0, right = 0, bottom = 0;
};

// Cells of a fixed size in rows of a fixed column count, centred horizontally. The group's
// preferred height fits all rows, so a scroll view can scroll it.
class GridLayoutGroup : public Component {
 public:
  Vec2 cellSize{160, 160};
  Vec2 spacing{12, 12};
  int constraintCount = 6;  // fixed column count
  Padding padding;
  void OnLayout(GameObject& self) override;
  float PreferredHeight(const GameObject& self, float width) const override;
  int rows(const GameObject& self) const;
};

// A row (horizontal) or a column (vertical) of children with their own sizes, centred.
class LinearLayoutGroup : public Component {
 public:
  bool vertical = false;
  float spacing = 12;
  Padding padding;
  // When set, children are shrunk evenly to fit the rect along the main axis.
  bool shrinkToFit = true;
  void OnLayout(GameObject& self) override;
  float PreferredHeight(const GameObject& self, float width) const override;
};

}  // namespace platform
