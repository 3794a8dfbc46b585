#pragma once
// Shares the board's height between the photo, the answer slots, the assembled text and the
// letter grid, for the word set in play and the screen's height: every letter tile in view at
// the largest size that leaves the photo a fair share, the slots in as few rows as their
// squares allow, and the photo taking the rest (never more than its own shape needs). Only
// when even the smallest tiles cannot all fit does the grid scroll, cut through a row and
// faded at its foot so that the player sees there is more.
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"

class WordLengthTiles;

class BoardLayout : public platform::Component {
 public:
  // The board's column: the top bar above `kContentTop`, the hint offers and the banner below.
  static constexpr float kWidth = 1040;  // of the photo, the slots and the grid
  static constexpr float kMargin = 20;
  static constexpr float kContentTop = 156;
  // The banner, the offers, their title and the gaps between.
  static constexpr float kBottomReserved = 150 + 10 + 130 + 6 + 34 + 8;
  static constexpr float kSlotHeight = 130;
  static constexpr float kHintLineHeight = 44;
  static constexpr float kFieldHeight = 96;
  // The grid runs almost edge to edge, so that eight of the smallest tiles fit a row.
  static constexpr float kGridWidth = 1076;
  static constexpr float kTileSpacing = 4;
  static constexpr float kGridPadding = 4;
  // Letter tiles never get smaller than these (touch targets); big tiles as large as fits.
  static constexpr float kSmallestTile = 130;
  static constexpr float kLargestTile = 164;
  static constexpr float kSmallestBigTile = 170;
  static constexpr float kLargestBigTile = 260;
  static constexpr float kSmallestSquare = 34;
  static constexpr float kLargestSquare = 64;

  struct Plan {
    float photoTop = 0, photoHeight = 0;
    float slotsTop = 0, slotsHeight = 0, square = 0;
    int slotRows = 0;
    std::vector<float> slotWidths;
    float hintTop = 0, fieldTop = 0;
    float gridTop = 0, gridHeight = 0;  // the visible part of the grid
    float tile = 0;
    int columns = 0, tileRows = 0;
    bool scrolls = false;  // some tiles are below the grid's foot
  };
  // The plan for a screen `screenHeight` high, slots of these letter counts, `tiles` letter
  // tiles of the big size or not, and a photo `photoAspect` wide per unit of height (0: unknown).
  static Plan PlanFor(float screenHeight, const std::vector<int>& slotLetters, int tiles, bool big,
                      float photoAspect);
  // A slot's width for `letters` squares of `square` pixels.
  static float SlotWidth(int letters, float square);

  platform::GameObject* photo = nullptr;      // the photo's frame
  platform::GameObject* slots = nullptr;      // the parent of the answer slots
  platform::GameObject* hintLine = nullptr;   // the letters of the hint in progress
  platform::GameObject* field = nullptr;      // the assembled text
  platform::GameObject* scroll = nullptr;     // the grid's viewport
  platform::GameObject* grid = nullptr;       // the letter tiles' parent
  platform::GameObject* scrollCue = nullptr;  // the fade at the viewport's foot
  platform::Image* photoImage = nullptr;      // read for the photo's shape
  WordLengthTiles* slotSource = nullptr;      // read for the slots' letter counts

  void OnLayout(platform::GameObject& self) override;
  const Plan& plan() const { return plan_; }

 private:
  Plan plan_;
  int plannedTiles_ = 0;  // the most letter tiles the board has shown at once
};
