/*
 * Computes child rects for the grid, linear and flow groups and the heights they need. Each
 * OnLayout collects the active children, works out positions from the group's local rect and
 * writes them through SetLocal; each PreferredHeight repeats the same arithmetic without moving
 * anything. The two must change together, or the reported height no longer matches the rows
 * placed.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {
// Hidden children and those being destroyed take no cell and leave no gap.
std::vector<GameObject*> ActiveChildren(const GameObject& self) {
  std::vector<GameObject*> out;
  for (auto& c : self.children())
    if (c->activeSelf() && !c->destroyingNow()) out.push_back(c.get());
  return out;
}
// Both anchors go to the same corner, so the offsets alone give the position and size, whatever
// anchors the child had before.
void SetLocal(GameObject& child, float x, float y, float w, float h) {
  child.rect.anchorMin = child.rect.anchorMax = {0, 0};
  child.rect.offsetMin = {x, y};
  child.rect.offsetMax = {x + w, y + h};
}
}  // namespace

int GridLayoutGroup::rows(const GameObject& self) const {
  const int n = static_cast<int>(ActiveChildren(self).size());
  // A column count of zero or less becomes 1, which keeps the division below valid.
  const int cols = std::max(1, constraintCount);
  // Rounds up: 13 children in 6 columns give 18 / 6 = 3 rows.
  return (n + cols - 1) / cols;
}

void GridLayoutGroup::OnLayout(GameObject& self) {
  const auto kids = ActiveChildren(self);
  const int cols = std::max(1, constraintCount);
  const Rect r = self.localRect;
  const float rowWidth = cols * cellSize.x + (cols - 1) * spacing.x;
  const float inner = r.w - padding.left - padding.right;
  // A row wider than the space starts at the left padding and runs over on the right.
  const float x0 = padding.left + std::max(0.f, (inner - rowWidth) / 2);
  for (size_t i = 0; i < kids.size(); ++i) {
    const int col = static_cast<int>(i) % cols;
    const int row = static_cast<int>(i) / cols;
    const int inRow = std::min(cols, static_cast<int>(kids.size()) - row * cols);
    // Zero for full rows. With 8 children in 6 columns of 160 and spacing 12, the last row holds 2
    // and moves right by 4 * 172 / 2 = 344.
    const float shift = centreLastRow ? (cols - inRow) * (cellSize.x + spacing.x) / 2 : 0;
    SetLocal(*kids[i], x0 + shift + col * (cellSize.x + spacing.x),
             padding.top + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

float GridLayoutGroup::PreferredHeight(const GameObject& self, float) const {
  const int n = rows(self);
  // Without this, zero rows would subtract one spacing from the padding.
  if (n == 0) return padding.top + padding.bottom;
  return padding.top + padding.bottom + n * cellSize.y + (n - 1) * spacing.y;
}

void LinearLayoutGroup::OnLayout(GameObject& self) {
  const auto kids = ActiveChildren(self);
  // The unsigned size() - 1 below would wrap round for an empty group.
  if (kids.empty()) return;
  const Rect r = self.localRect;
  const float mainSpace =
      vertical ? r.h - padding.top - padding.bottom : r.w - padding.left - padding.right;
  const float crossSpace =
      vertical ? r.w - padding.left - padding.right : r.h - padding.top - padding.bottom;
  float total = spacing * static_cast<float>(kids.size() - 1);
  for (auto* k : kids) total += vertical ? k->rect.size().y : k->rect.size().x;
  float shrink = 1;
  // Gaps shrink with the children: three of 100 with spacing 10 total 320, so in a space of 160
  // the factor is 0.5, giving lengths of 50 and gaps of 5.
  if (shrinkToFit && total > mainSpace && total > 0) shrink = mainSpace / total;
  float at = std::max(0.f, (mainSpace - total * shrink) / 2);
  for (auto* k : kids) {
    Vec2 size = k->rect.size();
    float mainLen = (vertical ? size.y : size.x) * shrink;
    // The cross size shrinks by the same factor, which keeps the child's proportions unless
    // crossSpace limits it further.
    float crossLen = std::min(crossSpace, (vertical ? size.x : size.y) * (shrink < 1 ? shrink : 1));
    float cross = (crossSpace - crossLen) / 2;
    if (vertical)
      SetLocal(*k, padding.left + cross, padding.top + at, crossLen, mainLen);
    else
      SetLocal(*k, padding.left + at, padding.top + cross, mainLen, crossLen);
    at += mainLen + spacing * shrink;
  }
}

float LinearLayoutGroup::PreferredHeight(const GameObject& self, float) const {
  const auto kids = ActiveChildren(self);
  float total = padding.top + padding.bottom;
  if (!vertical) {
    float tallest = 0;
    for (auto* k : kids) tallest = std::max(tallest, k->rect.size().y);
    return total + tallest;
  }
  for (auto* k : kids) total += k->rect.size().y;
  if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
  return total;
}

namespace {
// The children split into rows: each row's first child index, and one past the last.
std::vector<std::pair<size_t, size_t>> FlowRows(const std::vector<float>& widths, float width,
                                                float spacing) {
  std::vector<std::pair<size_t, size_t>> rows;
  size_t start = 0;
  float used = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    // The first child of a row has no gap before it. With spacing 10 and width 210, two children
    // of 100 need exactly 210 and share a row; a third would need 320 and wraps.
    const float needed = i == start ? widths[i] : used + spacing + widths[i];
    // A child wider than the whole width still gets a row of its own, so no row is ever empty.
    if (i > start && needed > width) {
      rows.emplace_back(start, i);
      start = i;
      used = widths[i];
    } else {
      used = needed;
    }
  }
  // Closes the row still open at the end; with no children there are no rows.
  if (start < widths.size()) rows.emplace_back(start, widths.size());
  return rows;
}
std::vector<float> Widths(const std::vector<GameObject*>& kids) {
  std::vector<float> widths;
  for (auto* k : kids) widths.push_back(k->rect.size().x);
  return widths;
}
}  // namespace

int FlowLayoutGroup::RowsFor(const std::vector<float>& widths, float width, float spacing) {
  return static_cast<int>(FlowRows(widths, width, spacing).size());
}

void FlowLayoutGroup::OnLayout(GameObject& self) {
  const auto kids = ActiveChildren(self);
  const std::vector<float> widths = Widths(kids);
  const Rect r = self.localRect;
  float y = 0;
  for (const auto& [first, last] : FlowRows(widths, r.w, spacing)) {
    float rowWidth = spacing * static_cast<float>(last - first - 1), rowHeight = 0;
    for (size_t i = first; i < last; ++i) {
      rowWidth += widths[i];
      rowHeight = std::max(rowHeight, kids[i]->rect.size().y);
    }
    float x = std::max(0.f, (r.w - rowWidth) / 2);
    for (size_t i = first; i < last; ++i) {
      const Vec2 size = kids[i]->rect.size();
      // Children lower than the tallest in their row are centred vertically within it.
      SetLocal(*kids[i], x, y + (rowHeight - size.y) / 2, size.x, size.y);
      x += size.x + spacing;
    }
    y += rowHeight + rowSpacing;
  }
}

// Wraps at the width passed in, not at the group's current rect, so the height can be asked for
// before the group has that width.
float FlowLayoutGroup::PreferredHeight(const GameObject& self, float width) const {
  const auto kids = ActiveChildren(self);
  float height = 0;
  for (const auto& [first, last] : FlowRows(Widths(kids), width, spacing)) {
    float rowHeight = 0;
    for (size_t i = first; i < last; ++i) rowHeight = std::max(rowHeight, kids[i]->rect.size().y);
    height += rowHeight + (height > 0 ? rowSpacing : 0);
  }
  return height;
}

}  // namespace platform
