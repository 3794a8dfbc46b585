#pragma once
// Layout groups: they place their active children in the object's rect, in sibling order.
#include <vector>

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
  bool centreLastRow = false;  // a last row that is not full is centred under the others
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

// Children with their own sizes, left to right in rows that wrap at the rect's width; each row
// is centred, and rows are `rowSpacing` apart. The preferred height fits every row.
class FlowLayoutGroup : public Component {
 public:
  float spacing = 10;
  float rowSpacing = 8;
  void OnLayout(GameObject& self) override;
  float PreferredHeight(const GameObject& self, float width) const override;
  // How many rows children of these widths take in `width`.
  static int RowsFor(const std::vector<float>& widths, float width, float spacing);
};

}  // namespace platform
