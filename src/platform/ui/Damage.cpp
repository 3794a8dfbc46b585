/*
 * Works out which parts of the screen changed between two painted frames. Painted items are
 * compared by fingerprint: MatchFrames marks those that appear in both frames in the same order,
 * and FindDamage collects the bounds of the rest through AddDamage, which keeps a short list of
 * rects that don't touch. TakeWholeWhereReached can then widen that list so that given areas are
 * repainted whole, and Area measures the result.
 */
#include "platform/ui/Damage.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace platform {

Fingerprint& Fingerprint::Add(std::uint64_t v) {
  // FNV-1a over the value's bytes, then one multiply-xorshift round to spread them.
  for (int i = 0; i < 8; ++i) {
    h_ ^= (v >> (8 * i)) & 0xff;
    h_ *= 0x100000001b3ull;
  }
  h_ ^= h_ >> 29;
  return *this;
}

Fingerprint& Fingerprint::Add(float v) {
  std::uint32_t bits = 0;  // the toolchain of the web build has no std::bit_cast
  std::memcpy(&bits, &v, sizeof bits);
  return Add(static_cast<std::uint64_t>(bits));
}

Fingerprint& Fingerprint::Add(const Rect& r) {
  return Add(r.x).Add(r.y).Add(r.w).Add(r.h);
}

Fingerprint& Fingerprint::Add(std::string_view text) {
  // The length goes in first, so "ab" then "c" and "a" then "bc" feed different bytes.
  Add(static_cast<std::uint64_t>(text.size()));
  for (unsigned char c : text) {
    h_ ^= c;
    h_ *= 0x100000001b3ull;
  }
  return *this;
}

// Marks a common subsequence of both frames. Order matters because items paint over each other:
// for A B C becoming B C A, B and C are kept while A stays unmarked in both frames, and so is
// repainted.
void MatchFrames(std::span<const PaintedItem> before, std::span<const PaintedItem> after,
                 std::vector<bool>& keptBefore, std::vector<bool>& keptAfter) {
  const std::size_t n = before.size(), m = after.size();
  keptBefore.assign(n, false);
  keptAfter.assign(m, false);

  // Fingerprints seen once in each frame, and where.
  struct Seen {
    std::uint32_t countBefore = 0, countAfter = 0;
    std::size_t atBefore = 0;
  };
  std::unordered_map<std::uint64_t, Seen> seen;
  seen.reserve(n + m);
  for (std::size_t i = 0; i < n; ++i) {
    Seen& s = seen[before[i].fingerprint];
    ++s.countBefore;
    s.atBefore = i;
  }
  for (std::size_t j = 0; j < m; ++j) ++seen[after[j].fingerprint].countAfter;

  // Anchors in the order of `after`; keep the longest run whose positions in `before` increase
  // (patience sorting, with links back to rebuild the run).
  struct Anchor {
    std::size_t i, j;
  };
  std::vector<Anchor> anchors;
  for (std::size_t j = 0; j < m; ++j) {
    const Seen& s = seen[after[j].fingerprint];
    // A fingerprint that repeats within a frame can't tell which copy matches which, so it is no
    // anchor; such items can still be matched when the gaps are filled below.
    if (s.countBefore == 1 && s.countAfter == 1) anchors.push_back({s.atBefore, j});
  }
  std::vector<std::size_t> tops;  // index in anchors of the last anchor of each run length
  std::vector<std::ptrdiff_t> back(anchors.size(), -1);
  for (std::size_t k = 0; k < anchors.size(); ++k) {
    auto pos = std::lower_bound(tops.begin(), tops.end(), anchors[k].i,
                                [&](std::size_t t, std::size_t i) { return anchors[t].i < i; });
    // Links to the last anchor of the next shorter run. In the A B C to B C A case, A later
    // replaces B in tops, yet C still links back to B.
    if (pos != tops.begin()) back[k] = static_cast<std::ptrdiff_t>(*(pos - 1));
    if (pos == tops.end())
      tops.push_back(k);
    else
      *pos = k;
  }
  std::vector<Anchor> run;
  for (std::ptrdiff_t k = tops.empty() ? -1 : static_cast<std::ptrdiff_t>(tops.back()); k >= 0;
       k = back[static_cast<std::size_t>(k)])
    run.push_back(anchors[static_cast<std::size_t>(k)]);
  std::reverse(run.begin(), run.end());

  // Grows the matches between consecutive anchors (and before the first, after the last):
  // equal items forwards from the earlier anchor, then backwards from the later one.
  auto same = [&](std::size_t i, std::size_t j) {
    return before[i].fingerprint == after[j].fingerprint;
  };
  std::size_t i0 = 0, j0 = 0;
  // The extra round at run.size() covers the gap after the last anchor; without anchors the whole
  // frames are one gap.
  for (std::size_t k = 0; k <= run.size(); ++k) {
    const std::size_t i1 = k < run.size() ? run[k].i : n, j1 = k < run.size() ? run[k].j : m;
    std::size_t i = i0, j = j0;
    while (i < i1 && j < j1 && same(i, j)) {
      keptBefore[i++] = true;
      keptAfter[j++] = true;
    }
    std::size_t ie = i1, je = j1;
    // Stops where the forward pass ended, so no item is matched twice.
    while (ie > i && je > j && same(ie - 1, je - 1)) {
      keptBefore[--ie] = true;
      keptAfter[--je] = true;
    }
    if (k < run.size()) {
      keptBefore[i1] = true;
      keptAfter[j1] = true;
    }
    i0 = i1 + 1;
    j0 = j1 + 1;
  }
}

namespace {
bool Empty(const Rect& r) {
  return r.w <= 0 || r.h <= 0;
}
Rect Union(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}
bool Touch(const Rect& a, const Rect& b) {
  // Shared edges count as touching, so neighbouring rects merge into one.
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
double AreaOf(const Rect& r) {
  return static_cast<double>(r.w) * r.h;
}
}  // namespace

// Keeps two rules on the list: no two rects touch, and there are at most maxRects of them, with 0
// treated as 1. Empty rects are ignored.
void AddDamage(std::vector<Rect>& rects, const Rect& rect, std::size_t maxRects) {
  if (Empty(rect)) return;
  Rect grown = rect;
  // Merging can make the grown rect reach others: repeat until it touches none.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t k = 0; k < rects.size(); ++k) {
      if (!Touch(rects[k], grown)) continue;
      grown = Union(grown, rects[k]);
      rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(k));
      merged = true;
      // The erase shifted the list and the grown rect may now reach one already passed over, so
      // the scan starts again.
      break;
    }
  }
  rects.push_back(grown);
  while (rects.size() > std::max<std::size_t>(1, maxRects)) {
    // Merge the pair that costs the least extra area.
    std::size_t bestA = 0, bestB = 1;
    double bestCost = -1;
    for (std::size_t a = 0; a < rects.size(); ++a)
      for (std::size_t b = a + 1; b < rects.size(); ++b) {
        // The cost is the area neither rect needed: two 10 x 10 squares in a row with a gap of 10
        // cost 300 - 200 = 100.
        const double cost = AreaOf(Union(rects[a], rects[b])) - AreaOf(rects[a]) - AreaOf(rects[b]);
        if (bestCost < 0 || cost < bestCost) {
          bestCost = cost;
          bestA = a;
          bestB = b;
        }
      }
    const Rect both = Union(rects[bestA], rects[bestB]);
    // The higher index goes first; erasing bestA first would shift bestB.
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestA));
    // The union may touch a third rect, so it goes through the same merging. The list is at least
    // one shorter each time, which ends the recursion.
    AddDamage(rects, both, maxRects);
  }
}

void TakeWholeWhereReached(std::vector<Rect>& rects, std::span<const Rect> wholes,
                           std::size_t maxRects, double stopAbove) {
  // Another pass is needed after any addition, since a rect added whole may reach a further one.
  // The area limit is checked only between passes, so the result can exceed stopAbove.
  for (bool grew = true; grew && Area(rects) <= stopAbove;) {
    grew = false;
    for (const Rect& whole : wholes) {
      bool reached = false, inside = false;
      for (const Rect& d : rects) {
        const Rect meet = d.Intersect(whole);
        // Merely sharing an edge doesn't count as reached here.
        if (meet.w > 0 && meet.h > 0) reached = true;
        if (meet == whole) inside = true;
      }
      if (reached && !inside) {
        AddDamage(rects, whole, maxRects);
        grew = true;
      }
    }
  }
}

std::vector<Rect> FindDamage(std::span<const PaintedItem> before,
                             std::span<const PaintedItem> after, std::size_t maxRects) {
  std::vector<bool> keptBefore, keptAfter;
  MatchFrames(before, after, keptBefore, keptAfter);
  std::vector<Rect> damage;
  // Unmatched old items need their former place repainted, unmatched new ones their present place;
  // an item that moved adds both.
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!keptBefore[i]) AddDamage(damage, before[i].bounds, maxRects);
  for (std::size_t j = 0; j < after.size(); ++j)
    if (!keptAfter[j]) AddDamage(damage, after[j].bounds, maxRects);
  return damage;
}

// Overlaps would count twice; lists built by AddDamage have none.
double Area(std::span<const Rect> rects) {
  double sum = 0;
  for (const Rect& r : rects) sum += AreaOf(r);
  return sum;
}

}  // namespace platform
