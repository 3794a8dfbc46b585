#include "hints-coins/Hints.h"

#include <algorithm>

#include "board/BoardController.h"
#include "board/BoardTile.h"
#include "board/LetterTiles.h"
#include "board/WordLengthTiles.h"
#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/LevelSelection.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Animation.h"
#include "windows/BoardWindows.h"

namespace {
bool Contains(const std::vector<std::int32_t>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
// A price of the level in play; the board is only built for levels the tables cover.
int Price(const GameTables::LevelNumbers& table) {
  const int L = std::clamp(LevelSelection::level, 0, static_cast<int>(table.size()) - 1);
  return table[L];
}
}  // namespace

void Hints::ForBigHint(int _m) {
  if (_m == 0) {
    BuyBigHint(-1, false);
  } else {
    BuySmallHint(-1, false);
  }
}

bool Hints::Prepare() {
  save.Load();
  board = GetComponent<BoardController>();
  wordLengthTiles = GetComponent<WordLengthTiles>();
  if (hintLine) {
    hintLine->text.clear();
    hintLine->color = TileColor(GameTables::borderColors[BoardController::colorIndex]);
  }
  return board && wordLengthTiles && board->letterTiles && board->built() &&
         SaveRecord::LanguageSlot(Languages::current) >= 0;
}

int Hints::WordCount() const {
  return board && board->letterTiles ? static_cast<int>(board->letterTiles->words.size()) : 0;
}

bool Hints::IsOpenWord(int w) const {
  return IsWord(w) && !Contains(save.solvedWords[Languages::current], w);
}

std::vector<int> Hints::Candidates(
    const std::vector<const std::vector<std::int32_t>*>& lists) const {
  std::vector<int> out;
  for (int w = 0; w < WordCount(); ++w)
    if (std::none_of(lists.begin(), lists.end(), [w](auto* list) { return Contains(*list, w); }))
      out.push_back(w);
  return out;
}

void Hints::Highlight(platform::GameObject* tile) const {
  auto* p = tile->GetComponent<BoardTile>();
  if (!p) return;
  if (p->border)
    p->border->color = TileColor(GameTables::borderColors[BoardController::colorIndex]);
  p->PlayClip(0);
}

void Hints::OpenShop(const char* logLine) {
  windows = GetComponent<BoardWindows>();
  if (windows) windows->Open(windows->shopWindow, "purchasewindow_anim");
  platform::Log::Info(logLine);
}

void Hints::BuySmallHint(int solved, bool notBuy) {
  if (!Prepare()) return;
  const int L = Languages::current;
  const int price = Price(GameTables::smallHintPrice);
  auto& small = save.smallHintWords[L];
  if (notBuy) {
    for (size_t p = 0; p < small.size(); ++p)
      if (small[p] == solved) {
        smallHintWord = solved;
        // Lists of unequal length in a damaged record: no progress known for that entry.
        revealedSlices = p < save.smallHintReach[L].size() ? save.smallHintReach[L][p] : 0;
      }
  }
  if (save.coins < price && !notBuy) {
    OpenShop("SMALL_ увы не хватает денег на покупку этих сраных монет");
    return;
  }
  const std::vector<int> candidates =
      Candidates({&save.solvedWords[L], &small, &save.revealedWords[L]});
  if (solved == -1 && candidates.empty() && !notBuy && smallHintWord == -1) {
    platform::Log::Info("Подсказки использованы");
    return;
  }
  if (smallHintWord == -1) {
    // imIndex outlives the scene: a choice made on another board may be past this list or a
    // word solved here, and paying for it would reveal nothing to play.
    if (IsOpenWord(WordLengthTiles::chosenWord)) {
      smallHintWord = WordLengthTiles::chosenWord;
    } else if (!candidates.empty()) {
      smallHintWord = candidates[platform::Random::Range(0, static_cast<int>(candidates.size()))];
    } else {
      return;
    }
  }
  if (!IsWord(smallHintWord)) {
    smallHintWord = -1;
    revealedSlices = 0;
    return;
  }
  const int target = smallHintWord;
  const bool fullyRevealed = Contains(save.revealedWords[L], target);

  std::vector<platform::GameObject*> T;
  for (platform::GameObject* tile : board->tiles)
    if (auto* p = tile->GetComponent<BoardTile>(); p && p->wordIndex == target) T.push_back(tile);
  const int n = static_cast<int>(T.size());
  const int m = std::max(revealedSlices, 0);

  if (m < n) {
    const platform::Color gray = TileColor(GameTables::neutralBorder);
    for (platform::GameObject* tile : board->tiles)
      if (auto* p = tile->GetComponent<BoardTile>(); p && p->border) p->border->color = gray;
    for (int s = 0; s <= m; ++s) {
      Highlight(T[s]);
      auto* p = T[s]->GetComponent<BoardTile>();
      if (hintLine && p && p->kind != "image" && p->label) hintLine->text += p->label->text;
    }
    Highlight(T[n - 1]);
  }
  if (!notBuy) {
    if (m == 0 && !fullyRevealed) {
      save.PlusCoins(price, false);
      save.smallHintWords[L].push_back(target);
      save.smallHintReach[L].push_back(0);
      save.Save();
      coinsSpent = true;
    } else if (m > 0 && m < n) {
      save.Load();
      auto& hinted = save.smallHintWords[L];
      for (size_t p = 0; p < hinted.size() && p < save.smallHintReach[L].size(); ++p)
        if (hinted[p] == target) save.smallHintReach[L][p] = m;
      save.PlusCoins(price, false);
      save.Save();
      coinsSpent = true;
    }
  }
  revealedSlices = m + 1;
  if (n == m + 2) {
    save.Load();
    save.revealedWords[L].push_back(target);
    save.Save();
    smallHintWord = -1;
    revealedSlices = 0;
    WordLengthTiles::chosenWord = -1;
  }
}

void Hints::BuyBigHint(int solved, bool notBuy) {
  if (!Prepare()) return;
  const int L = Languages::current;
  const int price = Price(GameTables::bigHintPrice);
  if (save.coins < price && !notBuy) {
    OpenShop("BIG_ увы не хватает денег на покупку этих сраных монет");
    return;
  }
  const std::vector<int> candidates = Candidates({&save.solvedWords[L], &save.revealedWords[L]});
  if (solved == -1 && candidates.empty()) {
    platform::Log::Info("Подсказки использованы");
    return;
  }
  int t = WordLengthTiles::chosenWord;
  if ((solved == -1 && t == -1) || !IsOpenWord(t)) {
    if (candidates.empty()) return;
    t = candidates[platform::Random::Range(0, static_cast<int>(candidates.size()))];
  }
  const bool fullyRevealed = Contains(save.revealedWords[L], t);
  int n = 0;
  const platform::Color gray = TileColor(GameTables::neutralBorder);
  for (platform::GameObject* tile : board->tiles) {
    auto* p = tile->GetComponent<BoardTile>();
    if (!p) continue;
    if (p->wordIndex == t) {
      Highlight(tile);
      if (hintLine && p->kind != "image" && p->label) hintLine->text += p->label->text;
      ++n;
    } else if (p->border) {
      p->border->color = gray;
    }
  }
  if (!fullyRevealed) {
    save.PlusCoins(price, false);
    wordLengthTiles->hintedWordChosen = true;
    wordLengthTiles->hintedWord = t;
    auto& small = save.smallHintWords[L];
    int last = -1;
    for (size_t p = 0; p < small.size(); ++p)
      if (small[p] == t) last = static_cast<int>(p);
    if (last < 0) {
      small.push_back(t);
      save.smallHintReach[L].push_back(n - 1);
    } else if (last < static_cast<int>(save.smallHintReach[L].size())) {
      save.smallHintReach[L][last] = n - 1;
    }
    save.revealedWords[L].push_back(t);
    save.Save();
    coinsSpent = true;
  }
  smallHintWord = -1;
  revealedSlices = 0;
  WordLengthTiles::chosenWord = -1;
}

void Hints::Shuffle() {
  if (!letterGrid) return;
  platform::RandomGenerator generator = platform::ClockSeededGenerator();
  for (int position = 0; position < letterGrid->childCount(); ++position) {
    platform::GameObject* child = letterGrid->GetChild(position);
    child->SetSiblingIndex(generator.Next(0, letterGrid->childCount() - 1));
  }
  for (int position = 0; position < letterGrid->childCount(); ++position)
    if (auto* p = letterGrid->GetChild(position)->GetComponent<BoardTile>()) p->PlayClip(2);
}
