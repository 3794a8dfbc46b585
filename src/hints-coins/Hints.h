#pragma once
// The three hints of the board: the small hint reveals one more slice of a word, the big hint
// all of them, the shuffle reorders the tiles for free. What was paid for is saved, so that the
// word's word-length tile can show it again without a second payment.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveRecord.h"

class WordLengthTiles;
class BoardController;
class BoardWindows;

class Hints : public platform::Component {
 public:
  SaveRecord save;
  BoardController* board = nullptr;
  BoardWindows* windows = nullptr;
  WordLengthTiles* wordLengthTiles = nullptr;
  platform::GameObject* letterGrid = nullptr;
  platform::Image* hintIcon = nullptr;
  platform::Text* hintLine = nullptr;
  bool coinsSpent = false;
  int smallHintWord = -1;
  int revealedSlices = 0;

  void ForBigHint(int _m);
  void BuySmallHint(int solved, bool notBuy);
  void BuyBigHint(int solved, bool notBuy);
  void Shuffle();

 private:
  // Loads the record, finds the board and clears the hint line; false when there is no board.
  bool Prepare();
  void Highlight(platform::GameObject* tile) const;
  void OpenShop(const char* logLine);
  int WordCount() const;
  bool IsWord(int w) const { return w >= 0 && w < WordCount(); }
  // A word of this board's list that is not solved yet: the only choice a hint may target.
  bool IsOpenWord(int w) const;
  // The word indexes 0..N-1 found in none of the given lists.
  std::vector<int> Candidates(const std::vector<const std::vector<std::int32_t>*>& lists) const;
};
