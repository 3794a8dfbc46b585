#include "board/BoardLayout.h"

#include <algorithm>
#include <cmath>

#include "board/BoardTile.h"
#include "board/WordLengthTiles.h"
#include "menus/StartScreenSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Utf8.h"
#include "platform/io/Resources.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"

namespace {
using platform::FlowLayoutGroup;

constexpr float kSlotSpacing = 8, kSlotRowSpacing = 8, kSquareSpacing = 3, kSlotPadding = 10;
// The gaps between the photo, the slots, the hint line, the assembled text and the grid.
constexpr float kGaps[4] = {14, 6, 4, 10};
// The photo's fair share of the screen's height, and the least it keeps before the grid
// scrolls instead.
constexpr float kPhotoShare = 0.32f;
constexpr float kSmallestPhoto = 170;
// How much of the row cut by the grid's foot shows.
constexpr float kCutRowShown = 0.4f;

float GridHeight(int rows, float tile) {
  if (rows <= 0) return 2 * BoardLayout::kGridPadding;
  return rows * tile + (rows - 1) * BoardLayout::kTileSpacing + 2 * BoardLayout::kGridPadding;
}
}  // namespace

float BoardLayout::SlotWidth(int letters, float square) {
  const float squares = letters * square + std::max(0, letters - 1) * kSquareSpacing;
  return std::max(kSlotHeight, squares + 2 * kSlotPadding);
}

BoardLayout::Plan BoardLayout::PlanFor(float screenHeight, const std::vector<int>& slotLetters,
                                       int tiles, bool big, float photoAspect) {
  Plan plan;
  const float content = screenHeight - kContentTop - kBottomReserved;

  // The slots: the largest squares that keep a few words on one row and more on two; where
  // no squares do, the fewest rows the largest squares allow.
  const int words = static_cast<int>(slotLetters.size());
  const auto rowsFor = [&](float q) {
    plan.square = q;
    plan.slotWidths.clear();
    for (int letters : slotLetters) plan.slotWidths.push_back(SlotWidth(letters, q));
    plan.slotRows =
        words == 0 ? 0 : FlowLayoutGroup::RowsFor(plan.slotWidths, kWidth, kSlotSpacing);
    return plan.slotRows;
  };
  bool placed = false;
  for (int rows = words <= 4 ? 1 : 2; rows <= 3 && !placed; ++rows)
    for (float q = kLargestSquare; q >= kSmallestSquare && !placed; q -= 2)
      placed = rowsFor(q) <= rows;
  if (!placed) rowsFor(kSmallestSquare);
  plan.slotsHeight = plan.slotRows * kSlotHeight + std::max(0, plan.slotRows - 1) * kSlotRowSpacing;

  float gaps = 0;
  for (float g : kGaps) gaps += g;
  const float room = content - plan.slotsHeight - kHintLineHeight - kFieldHeight - gaps;

  // The photo never needs more than its shape at the full width.
  const float photoNeed = photoAspect > 0 ? kWidth / photoAspect : content;
  const float photoWanted = std::min(kPhotoShare * screenHeight, photoNeed);
  const float photoLeast = std::min(kSmallestPhoto, photoNeed);

  // The tiles: the largest that fit with the photo's share; else the smallest.
  const float smallest = big ? kSmallestBigTile : kSmallestTile;
  const float largest = big ? kLargestBigTile : kLargestTile;
  const auto shape = [&](float tile) {
    const float inner = kGridWidth - 2 * kGridPadding;
    const int fit = static_cast<int>(std::floor((inner + kTileSpacing) / (tile + kTileSpacing)));
    plan.tile = tile;
    plan.columns = std::max(1, std::min(std::max(tiles, 1), fit));
    plan.tileRows = (tiles + plan.columns - 1) / plan.columns;
    return GridHeight(plan.tileRows, tile);
  };
  float grid = 0;
  bool chosen = false;
  for (float tile = largest; tile >= smallest; tile -= 2) {
    grid = shape(tile);
    if (room - grid >= photoWanted) {
      chosen = true;
      break;
    }
  }
  if (!chosen) grid = shape(smallest);
  if (room - grid < photoLeast) {
    // Not all rows fit: the grid scrolls anyway, so the photo keeps its fair share (or what two
    // rows of tiles leave it), and the grid shows the rows that fit and part of the next one.
    plan.scrolls = true;
    // At least two whole rows where the photo can give them up.
    const float twoRows = kGridPadding + 2 * (plan.tile + kTileSpacing) + kCutRowShown * plan.tile;
    const float visible = std::max(room - photoWanted, std::min(twoRows, room - photoLeast));
    int fullRows = static_cast<int>(std::floor((visible - kGridPadding - kCutRowShown * plan.tile) /
                                               (plan.tile + kTileSpacing)));
    fullRows = std::max(0, std::min(fullRows, plan.tileRows - 1));
    grid = kGridPadding + fullRows * (plan.tile + kTileSpacing) + kCutRowShown * plan.tile;
  }
  plan.gridHeight = grid;
  plan.photoHeight = std::max(0.f, std::min(room - grid, photoNeed));

  // What the photo leaves goes to the gaps, so the board stays one even column.
  const float spare = std::max(0.f, room - grid - plan.photoHeight);
  const float extra = spare / 5;
  float y = kContentTop + extra;
  plan.photoTop = y;
  y += plan.photoHeight + kGaps[0] + extra;
  plan.slotsTop = y;
  y += plan.slotsHeight + kGaps[1] + extra;
  plan.hintTop = y;
  y += kHintLineHeight + kGaps[2] + extra;
  plan.fieldTop = y;
  y += kFieldHeight + kGaps[3] + extra;
  plan.gridTop = y;
  return plan;
}

void BoardLayout::OnLayout(platform::GameObject&) {
  if (!photo || !slots || !hintLine || !field || !scroll || !grid) return;
  std::vector<int> letters;
  if (slotSource)
    for (const std::string& word : slotSource->slotWords)
      letters.push_back(static_cast<int>(utf8::CountCodePoints(word)));
  float aspect = 0;
  if (photoImage && photoImage->sprite && photoImage->sprite->height > 0)
    aspect = static_cast<float>(photoImage->sprite->width) / photoImage->sprite->height;
  const bool big = StartScreenSettings::tileSize == 1;
  // The tiles on the board when it was built: a rebuilt board has none of its solved words'
  // tiles, and tiles that leave later keep the size they were given.
  int tiles = 0;
  for (int i = 0; i < grid->childCount(); ++i)
    if (grid->GetChild(i)->activeSelf()) ++tiles;
  plannedTiles_ = std::max(plannedTiles_, tiles);
  plan_ = PlanFor(platform::Screen::height(), letters, plannedTiles_, big, aspect);

  photo->rect.Place({0, 0}, {kMargin, plan_.photoTop}, {kWidth, plan_.photoHeight}, {0, 0});
  slots->rect.Band(plan_.slotsTop, plan_.slotsHeight, kMargin, kMargin);
  if (auto* flow = slots->GetComponent<platform::FlowLayoutGroup>()) {
    flow->spacing = kSlotSpacing;
    flow->rowSpacing = kSlotRowSpacing;
  }
  for (int i = 0; i < slots->childCount() && i < static_cast<int>(plan_.slotWidths.size()); ++i) {
    platform::GameObject* slot = slots->GetChild(i);
    slot->rect.Place({0, 0}, {0, 0}, {plan_.slotWidths[static_cast<size_t>(i)], kSlotHeight},
                     {0, 0});
    platform::GameObject* squares = slot->Find("Squares");
    if (squares) {
      squares->rect.Stretch(kSlotPadding, 44, kSlotPadding, 8);
      if (auto* row = squares->GetComponent<platform::LinearLayoutGroup>()) {
        row->spacing = kSquareSpacing;
        row->shrinkToFit = false;
      }
    }
    for (int s = 0; squares && s < squares->childCount(); ++s) {
      platform::GameObject* square = squares->GetChild(s);
      square->rect.Place({0, 0}, {0, 0}, {plan_.square, plan_.square}, {0, 0});
      if (platform::GameObject* letter = square->Find("Letter"))
        if (auto* text = letter->GetComponent<platform::Text>())
          text->fontSize = plan_.square * 0.82f;
    }
  }
  hintLine->rect.Band(plan_.hintTop, kHintLineHeight, 60, 60);
  field->rect.Band(plan_.fieldTop, kFieldHeight, kMargin, kMargin);
  const float gridMargin = (platform::kReferenceWidth - kGridWidth) / 2;
  scroll->rect.Band(plan_.gridTop, plan_.gridHeight, gridMargin, gridMargin);
  if (auto* cells = grid->GetComponent<platform::GridLayoutGroup>()) {
    cells->cellSize = {plan_.tile, plan_.tile};
    cells->constraintCount = plan_.columns;
    cells->spacing = {kTileSpacing, kTileSpacing};
    cells->padding = {kGridPadding, kGridPadding, kGridPadding, kGridPadding};
    cells->centreLastRow = true;
  }
  const float labelShare = big ? 0.47f : 0.49f;
  for (int i = 0; i < grid->childCount(); ++i)
    if (auto* tile = grid->GetChild(i)->GetComponent<BoardTile>(); tile && tile->label)
      tile->label->fontSize = plan_.tile * labelShare;
  if (scrollCue && scrollCue->activeSelf() != plan_.scrolls) scrollCue->SetActive(plan_.scrolls);
}
