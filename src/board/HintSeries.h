#pragma once
// What the board needs of the hints, without knowing how they are bought: the board polls for
// a payment, ends the small-hint series when a word is solved or another word is chosen, and
// has the slices already paid for a word shown again.
#include "platform/core/Geometry.h"

class HintSeries {
 public:
  virtual ~HintSeries() = default;
  // True once after a hint was paid for: the board then shows the new coin count.
  virtual bool TakeCoinsSpent() = 0;
  // The word of the small-hint series in progress, -1 when none.
  virtual int SeriesWord() const = 0;
  // Forgets the word of the small-hint series and clears the hint line.
  virtual void EndSeries() = 0;
  // Shows again, without a payment, the slices of `word` bought with small hints.
  virtual void ShowBoughtSmallHint(int word) = 0;
  // The hint offer's icon takes the colour of the next selection.
  virtual void SetIconColor(platform::Color color) = 0;
};
