#pragma once
// The three hints of the board: the small hint reveals one more slice of a word, the big hint
// all of them, the shuffle reorders the tiles for free. What was paid for is saved, so that the
// word's word-length tile can show it again without a second payment.
#include <string>
#include <vector>

#include "board/HintSeries.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveRecord.h"

class BoardController;
class BoardWindows;

class Hints : public platform::Component, public HintSeries {
 public:
  SaveRecord save;                             // loaded before every hint, written after a purchase
  BoardController* board = nullptr;            // the board of this scene, found when a hint starts
  BoardWindows* windows = nullptr;             // opens the shop when the coins do not suffice
  platform::GameObject* letterGrid = nullptr;  // the parent of the letter tiles, for the shuffle
  platform::Image* hintIcon = nullptr;         // the small hint's icon, in the selection colour
  platform::Text* hintLine = nullptr;          // shows the letters a hint revealed
  // What lies behind the hint line: its hint colour is lightened to read on it.
  platform::Color hintLineBackground = platform::Color::Hex(0x2f4170);
  bool coinsSpent = false;  // a hint was paid for; the board lowers it
  // Optional: says "Not enough coins" for a moment before the shop opens; a tap on it opens
  // the shop at once.
  platform::GameObject* shortOfCoinsNotice = nullptr;
  static constexpr const char* kShortOfCoinsClip = "NotEnoughCoins";
  static constexpr double kShortOfCoinsSeconds = 0.8;
  int smallHintWord = -1;  // the word of the small-hint series in progress, -1 when none
  int revealedSlices = 0;  // slices of that word revealed so far in the series

  void Start() override;

  // The three offers of the hint panel.
  void BuySmallHint() { SmallHint(-1, false); }
  void BuyBigHint();
  void Shuffle();
  // Ends the not-enough-coins notice now and opens the shop.
  void OpenShopNow();

  // HintSeries, for the board.
  bool TakeCoinsSpent() override;
  int SeriesWord() const override { return smallHintWord; }
  void EndSeries() override;
  void ShowBoughtSmallHint(int word) override { SmallHint(word, true); }
  void SetIconColor(platform::Color color) override;

 private:
  // One more slice of a word (`word` -1: of the chosen word or of a random open one); with
  // `replay` only the slices already bought for `word` are shown again, and nothing is paid.
  void SmallHint(int word, bool replay);
  bool wired_ = false;  // every reference above is there (checked at start)
  platform::Wiring wiring_;
  // Loads the record, finds the board and clears the hint line; false when there is no board.
  bool Prepare();
  void Highlight(platform::GameObject* tile) const;
  void OpenShop(const char* logLine);
  platform::Routine ShopAfterNotice(int notice);
  int notices_ = 0;  // counts the notices, so a late routine knows it is outdated
  int WordCount() const;
  bool IsWord(int w) const { return w >= 0 && w < WordCount(); }
  // The letter tiles of a word on this board: its slices.
  int SliceCount(int word) const;
  // A word of this board's list that is not solved yet: the only choice a hint may target.
  bool IsOpenWord(int w) const;
  // The word indexes 0..N-1 found in none of the given lists.
  std::vector<int> Candidates(const std::vector<const std::vector<std::int32_t>*>& lists) const;
};
