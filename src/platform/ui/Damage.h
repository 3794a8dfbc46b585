#pragma once
// Finds what changed between two frames so that a backend repaints only there. A backend lists
// what each frame drew, in drawing order: one item per visible draw, with a fingerprint of all
// that decides its pixels (kind, colour, position, size, clip, picture, text) and the screen
// rect it can touch. Items found unchanged and in the same order in both frames keep their
// pixels; the rects of all others, old and new, are the damage. Nothing needs to tell the
// painter what moved, appeared, disappeared or changed colour: any change of what is drawn
// changes an item.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"

namespace platform {

struct PaintedItem {
  std::uint64_t fingerprint = 0;
  Rect bounds;  // in the backend's screen pixels, already clipped
};

// Builds a fingerprint from the values that decide an item's pixels.
class Fingerprint {
 public:
  Fingerprint& Add(std::uint64_t v);
  Fingerprint& Add(float v);
  Fingerprint& Add(const Rect& r);
  Fingerprint& Add(std::string_view text);
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Marks the items of `before` and `after` that form one common subsequence of equal
// fingerprints: anchored on fingerprints found exactly once in each frame (kept in order by a
// longest increasing run), then grown forwards and backwards from every anchor. Linear apart
// from the sort of the anchors; not always the longest common subsequence, but any common one
// keeps the pixels right.
void MatchFrames(std::span<const PaintedItem> before, std::span<const PaintedItem> after,
                 std::vector<bool>& keptBefore, std::vector<bool>& keptAfter);

// The damage: the rects of the items not kept, merged until at most `maxRects` remain (rects
// that overlap or touch are always merged). Empty when the frames draw the same.
std::vector<Rect> FindDamage(std::span<const PaintedItem> before,
                             std::span<const PaintedItem> after, std::size_t maxRects);

// Adds `rect` to `rects` and merges as FindDamage does.
void AddDamage(std::vector<Rect>& rects, const Rect& rect, std::size_t maxRects);

// Grows `rects` until each of `wholes` (things repainted all or nothing) that they reach lies
// wholly inside them, merging as AddDamage does; stops early once they cover more than
// `stopAbove` (the caller repaints everything then).
void TakeWholeWhereReached(std::vector<Rect>& rects, std::span<const Rect> wholes,
                           std::size_t maxRects, double stopAbove);

// The total area of the rects (they do not overlap after merging).
double Area(std::span<const Rect> rects);

}  // namespace platform
