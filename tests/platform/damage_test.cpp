// Finding what changed between two frames' lists of drawn items: what stays, what must be
// repainted, and how the repainted rects are merged.
#include "platform/ui/Damage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// An item whose fingerprint is its name: equal names draw the same pixels.
PaintedItem Item(const std::string& name, Rect bounds) {
  return {Fingerprint().Add(name).value(), bounds};
}

bool Covers(const std::vector<Rect>& damage, const Rect& r) {
  for (const Rect& d : damage)
    if (d.Intersect(r) == r) return true;
  return false;
}

const Rect kScreen{0, 0, 1080, 1920};
const Rect kA{10, 10, 100, 100}, kB{60, 60, 100, 100}, kC{500, 500, 50, 50}, kD{900, 1800, 40, 40},
    kE{300, 1000, 80, 80};

struct Case {
  const char* what;
  std::vector<PaintedItem> before, after;
  std::vector<Rect> mustCover;     // rects whose pixels change
  std::vector<Rect> mustNotReach;  // rects that must keep their pixels
};

TEST(Damage, CoversEveryChangeAndLeavesTheRest) {
  const PaintedItem back = Item("back", kScreen);
  const std::vector<Case> cases = {
      {"the same frame",
       {back, Item("a", kA), Item("c", kC)},
       {back, Item("a", kA), Item("c", kC)},
       {},
       {kA, kC}},
      {"one item changes colour",
       {back, Item("a", kA), Item("c", kC), Item("d", kD)},
       {back, Item("a", kA), Item("c red", kC), Item("d", kD)},
       {kC},
       {kA, kD}},
      {"one item moves",
       {back, Item("a", kA), Item("c", kC)},
       {back, Item("a", kA), Item("c'", kE)},
       {kC, kE},
       {kA, kD}},
      {"an item appears in the middle",
       {back, Item("a", kA), Item("d", kD)},
       {back, Item("a", kA), Item("c", kC), Item("d", kD)},
       {kC},
       {kA, kD}},
      {"an item disappears",
       {back, Item("a", kA), Item("c", kC), Item("d", kD)},
       {back, Item("a", kA), Item("d", kD)},
       {kC},
       {kA, kD}},
      // Neither item changed, but the one on top did: their overlap changes colour.
      {"two overlapping items swap their order",
       {back, Item("a", kA), Item("b", kB), Item("d", kD)},
       {back, Item("b", kB), Item("a", kA), Item("d", kD)},
       {kA.Intersect(kB)},
       {kD}},
      // Equal items found more than once are matched in order around the unique ones.
      {"repeated items around a change",
       {back, Item("x", kA), Item("x", kA), Item("c", kC), Item("x", kD), Item("x", kD)},
       {back, Item("x", kA), Item("x", kA), Item("c'", kC), Item("x", kD), Item("x", kD)},
       {kC},
       {kA, kD}},
      {"the background changes",
       {back, Item("a", kA)},
       {Item("back'", kScreen), Item("a", kA)},
       {kScreen},
       {}},
      {"everything is new", {}, {back, Item("a", kA)}, {kScreen}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto damage = FindDamage(c.before, c.after, 6);
    EXPECT_LE(damage.size(), 6u);
    for (const Rect& r : c.mustCover) EXPECT_TRUE(Covers(damage, r)) << r.x << "," << r.y;
    for (const Rect& r : c.mustNotReach)
      for (const Rect& d : damage) {
        const Rect meet = d.Intersect(r);
        EXPECT_FALSE(meet.w > 0 && meet.h > 0) << r.x << "," << r.y << " repainted";
      }
    if (c.mustCover.empty()) {
      EXPECT_TRUE(damage.empty());
    }
  }
}

// Whatever the change, the items kept form one subsequence of both frames in the same order:
// the condition for the pixels outside the damage to be right.
TEST(Damage, KeptItemsAreInTheSameOrderInBothFrames) {
  std::vector<PaintedItem> before, after;
  // Mostly distinct items, a run of equal ones among them.
  for (int i = 0; i < 60; ++i)
    before.push_back(Item(i >= 20 && i < 26 ? "same" : "i" + std::to_string(i), kA));
  // Moved, dropped, repeated and new items.
  for (int i : {5, 3, 4, 40, 41, 2, 59, 58, 10, 11, 12, 12, 13, 21, 20, 24, 30, 31, 32})
    after.push_back(before[static_cast<std::size_t>(i)]);
  after.push_back(Item("new", kC));
  std::vector<bool> keptBefore, keptAfter;
  MatchFrames(before, after, keptBefore, keptAfter);
  std::vector<std::uint64_t> a, b;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (keptBefore[i]) a.push_back(before[i].fingerprint);
  for (std::size_t j = 0; j < after.size(); ++j)
    if (keptAfter[j]) b.push_back(after[j].fingerprint);
  EXPECT_EQ(a, b);
  EXPECT_GE(a.size(), 8u);  // the runs 10..13 and 30..32 at least, and a few more
  EXPECT_FALSE(keptAfter.back());
}

TEST(Damage, RectsThatTouchMergeAndTheCountStaysBounded) {
  std::vector<Rect> rects;
  AddDamage(rects, {0, 0, 10, 10}, 3);
  AddDamage(rects, {10, 0, 10, 10}, 3);  // touches the first
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0], (Rect{0, 0, 20, 10}));
  AddDamage(rects, {100, 100, 10, 10}, 3);
  AddDamage(rects, {500, 500, 10, 10}, 3);
  AddDamage(rects, {110, 90, 10, 10}, 3);  // the cheapest pair to merge: with the second
  ASSERT_EQ(rects.size(), 3u);
  for (const Rect& r :
       {Rect{0, 0, 20, 10}, Rect{100, 100, 10, 10}, Rect{500, 500, 10, 10}, Rect{110, 90, 10, 10}})
    EXPECT_TRUE(Covers(rects, r));
  EXPECT_LT(Area(rects), 20 * 10 + 20 * 20 + 10 * 10 + 1);
  AddDamage(rects, {0, 0, 0, 50}, 3);  // empty: nothing
  EXPECT_EQ(rects.size(), 3u);
}

// Things repainted all or nothing: the damage takes in each one it reaches, also one reached
// only through another it took in, and none it does not reach.
TEST(Damage, TakesInWholeWhatItReaches) {
  const std::vector<Rect> wholes = {
      {22, 22, 30, 30},    // reached only once the next is taken in
      {5, 5, 20, 20},      // reached by the change
      {300, 300, 10, 10},  // far away
      {0, 0, 8, 8},        // inside already
  };
  std::vector<Rect> damage = {{0, 0, 10, 10}};
  TakeWholeWhereReached(damage, wholes, 6, 1e9);
  for (const Rect& r : {wholes[0], wholes[1], wholes[3]}) EXPECT_TRUE(Covers(damage, r));
  EXPECT_FALSE(Covers(damage, wholes[2]));
  EXPECT_LT(Area(damage), 60 * 60);

  // Past the limit it stops: the caller repaints everything.
  std::vector<Rect> capped = {{0, 0, 10, 10}};
  TakeWholeWhereReached(capped, wholes, 6, 150);
  EXPECT_TRUE(Covers(capped, wholes[1]));
  EXPECT_FALSE(Covers(capped, wholes[0]));
}

}  // namespace
