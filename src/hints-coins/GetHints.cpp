/*
 * Sells and replays word hints on the board, lighting a word's tiles and writing its letters to
 * the hint line. Each purchase runs through Prepare, which reloads the save, then a price check,
 * the choice of a word, the display and last the payment and save. Small hints form a series:
 * smallHintWord and revealedSlices carry it from one call to the next until the word is fully
 * revealed. A big hint shows the whole word at once and ends such a series. Shuffle stands apart
 * and touches neither coins nor save.
 */
#include "hints-coins/GetHints.h"

#include <algorithm>

#include "board/CreateImageTile.h"
#include "board/MAINCreatorTiles.h"
#include "level-content/CreateTextTile.h"
#include "level-content/PrefabComponentTiles.h"
#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"
#include "menus/LevelBulding.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Animation.h"
#include "windows/WindowsPrefab.h"

using TVT = TranslateVariableText;

namespace {
bool Contains(const std::vector<std::int32_t>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
// A price of the level in play; the board is only built for levels the tables cover.
int Price(const TVT::LevelNumbers& table) {
  // Clamping keeps the index inside the table: with 50 entries, level 60 reads entry 49 and level
  // -1 reads entry 0.
  const int L = std::clamp(LevelBulding::level, 0, static_cast<int>(table.size()) - 1);
  return table[L];
}
}  // namespace

// Zero buys the big hint and any other value the small one; -1 means that no particular word is
// asked for.
void GetHints::ForBigHint(int _m) {
  if (_m == 0) {
    BuyBigHint(-1, false);
  } else {
    BuySmallHint(-1, false);
  }
}

// Must succeed before the rest of a hint runs: the per-language lists are indexed by
// LangList::current, and the tiles are read without further checks. The hint line is cleared even
// when the result is false.
bool GetHints::Prepare() {
  save.Load();
  board = GetComponent<MAINCreatorTiles>();
  wordLengthTiles = GetComponent<CreateImageTile>();
  if (hintLine) {
    hintLine->text.clear();
    hintLine->color = TileColor(TVT::borderColors[MAINCreatorTiles::colorIndex]);
  }
  return board && wordLengthTiles && board->letterTiles && board->built() &&
         SaveValue::LanguageSlot(LangList::current) >= 0;
}

int GetHints::WordCount() const {
  return board && board->letterTiles
             ? static_cast<int>(board->letterTiles->words.size())
             : 0;
}

// Reads the solved list as last loaded, so Prepare has to come first.
bool GetHints::IsOpenWord(int w) const {
  return IsWord(w) && !Contains(save.solvedWords[LangList::current], w);
}

// With five words and the lists {0, 3} and {3}, the result is 1, 2, 4.
std::vector<int> GetHints::Candidates(
    const std::vector<const std::vector<std::int32_t>*>& lists) const {
  std::vector<int> out;
  for (int w = 0; w < WordCount(); ++w)
    if (std::none_of(lists.begin(), lists.end(), [w](auto* list) { return Contains(*list, w); }))
      out.push_back(w);
  return out;
}

void GetHints::Highlight(platform::GameObject* tile) const {
  auto* p = tile->GetComponent<PrefabComponentTiles>();
  if (!p) return;
  if (p->border) p->border->color = TileColor(TVT::borderColors[MAINCreatorTiles::colorIndex]);
  p->PlayClip(0);
}

void GetHints::OpenShop(const char* logLine) {
  windows = GetComponent<WindowsPrefab>();
  if (windows)
    windows->Open(windows->shopWindow, "purchasewindow_anim");
  platform::Log::Info(logLine);
}

// With notBuy, the word in `solved` is looked up among those bought and shown again, with no coin
// check and no payment. Otherwise the next slice is sold. A series in progress keeps its word; one
// is chosen only while smallHintWord is -1.
void GetHints::BuySmallHint(int solved, bool notBuy) {
  if (!Prepare()) return;
  const int L = LangList::current;
  const int price = Price(TVT::smallHintPrice);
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
  // Words with a small hint already are left out too, so a random pick always starts a new word.
  const std::vector<int> candidates =
      Candidates({&save.solvedWords[L], &small, &save.revealedWords[L]});
  if (solved == -1 && candidates.empty() && !notBuy && smallHintWord == -1) {
    platform::Log::Info("Подсказки использованы");
    return;
  }
  if (smallHintWord == -1) {
    // imIndex outlives the scene: a choice made on another board may be past this list or a
    // word solved here, and paying for it would reveal nothing to play.
    if (IsOpenWord(CreateImageTile::chosenWord)) {
      smallHintWord = CreateImageTile::chosenWord;
    } else if (!candidates.empty()) {
      smallHintWord = candidates[platform::Random::Range(0, static_cast<int>(candidates.size()))];
    } else {
      return;
    }
  }
  // A word number outside this board's list ends the series before any tile or coin is touched.
  if (!IsWord(smallHintWord)) {
    smallHintWord = -1;
    revealedSlices = 0;
    return;
  }
  const int target = smallHintWord;
  const bool fullyRevealed = Contains(save.revealedWords[L], target);

  // Keeps the order of board->tiles, which is the order in which slices are revealed.
  std::vector<platform::GameObject*> T;
  for (platform::GameObject* tile : board->tiles)
    if (auto* p = tile->GetComponent<PrefabComponentTiles>(); p && p->wordIndex == target)
      T.push_back(tile);
  const int n = static_cast<int>(T.size());
  const int m = std::max(revealedSlices, 0);

  if (m < n) {
    // All borders go neutral first, so that no highlight of an earlier hint stays beside this one.
    const platform::Color gray = TileColor(TVT::neutralBorder);
    for (platform::GameObject* tile : board->tiles)
      if (auto* p = tile->GetComponent<PrefabComponentTiles>(); p && p->border)
        p->border->color = gray;
    for (int s = 0; s <= m; ++s) {
      Highlight(T[s]);
      auto* p = T[s]->GetComponent<PrefabComponentTiles>();
      if (hintLine && p && p->kind != "image" && p->label) hintLine->text += p->label->text;
    }
    // The word's last tile lights up with every slice, whatever the progress.
    Highlight(T[n - 1]);
  }
  if (!notBuy) {
    // The first slice adds to both lists together, because an entry's position is what ties a word
    // to its reach. A fully revealed word is shown without payment.
    if (m == 0 && !fullyRevealed) {
      save.PlusCoins(price, false);
      save.smallHintWords[L].push_back(target);
      save.smallHintReach[L].push_back(0);
      save.Save();
      coinsSpent = true;
    } else if (m > 0 && m < n) {
      save.Load();
      auto& hinted = save.smallHintWords[L];
      // The reach is the index of the last slice bought, so a replay, which shows slices 0 to
      // reach, brings back exactly those paid for.
      for (size_t p = 0; p < hinted.size() && p < save.smallHintReach[L].size(); ++p)
        if (hinted[p] == target) save.smallHintReach[L][p] = m;
      save.PlusCoins(price, false);
      save.Save();
      coinsSpent = true;
    }
  }
  revealedSlices = m + 1;
  // The last tile is already lit, so the word is complete one step before it. With n = 4, the
  // calls with m = 0, 1 and 2 show three slices, and at m = 2 the word is recorded as revealed and
  // the series ends.
  if (n == m + 2) {
    save.Load();
    save.revealedWords[L].push_back(target);
    save.Save();
    smallHintWord = -1;
    revealedSlices = 0;
    CreateImageTile::chosenWord = -1;
  }
}

void GetHints::BuyBigHint(int solved, bool notBuy) {
  if (!Prepare()) return;
  const int L = LangList::current;
  const int price = Price(TVT::bigHintPrice);
  if (save.coins < price && !notBuy) {
    OpenShop("BIG_ увы не хватает денег на покупку этих сраных монет");
    return;
  }
  // Unlike the small hint, this keeps words with a partial small hint, whose remaining slices can
  // still be revealed.
  const std::vector<int> candidates =
      Candidates({&save.solvedWords[L], &save.revealedWords[L]});
  if (solved == -1 && candidates.empty()) {
    platform::Log::Info("Подсказки использованы");
    return;
  }
  int t = CreateImageTile::chosenWord;
  // The chosen word is taken only while it is on this board and unsolved; otherwise a random
  // candidate replaces it.
  if ((solved == -1 && t == -1) || !IsOpenWord(t)) {
    if (candidates.empty()) return;
    t = candidates[platform::Random::Range(0, static_cast<int>(candidates.size()))];
  }
  const bool fullyRevealed = Contains(save.revealedWords[L], t);
  int n = 0;
  const platform::Color gray = TileColor(TVT::neutralBorder);
  for (platform::GameObject* tile : board->tiles) {
    auto* p = tile->GetComponent<PrefabComponentTiles>();
    if (!p) continue;
    if (p->wordIndex == t) {
      Highlight(tile);
      if (hintLine && p->kind != "image" && p->label) hintLine->text += p->label->text;
      ++n;
    } else if (p->border) {
      p->border->color = gray;
    }
  }
  // A chosen word that was revealed before is displayed again, but nothing is paid or saved.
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
      // A reach of n - 1 covers every tile in a replay: with n = 4 it is 3, and slices 0 to 3
      // light up.
      save.smallHintReach[L].push_back(n - 1);
    } else if (last < static_cast<int>(save.smallHintReach[L].size())) {
      save.smallHintReach[L][last] = n - 1;
    }
    save.revealedWords[L].push_back(t);
    save.Save();
    coinsSpent = true;
  }
  // Any small-hint series ends here, even one on another word, and the next hint chooses afresh.
  smallHintWord = -1;
  revealedSlices = 0;
  CreateImageTile::chosenWord = -1;
}

void GetHints::Shuffle() {
  if (!letterGrid) return;
  platform::RandomGenerator generator = platform::ClockSeededGenerator();
  // Each move shifts the siblings, so the child is looked up again at every position. The clips
  // wait for a second loop, once the order is final.
  for (int position = 0; position < letterGrid->childCount(); ++position) {
    platform::GameObject* child = letterGrid->GetChild(position);
    child->SetSiblingIndex(generator.Next(0, letterGrid->childCount() - 1));
  }
  for (int position = 0; position < letterGrid->childCount(); ++position)
    if (auto* p = letterGrid->GetChild(position)->GetComponent<PrefabComponentTiles>())
      p->PlayClip(2);
}
