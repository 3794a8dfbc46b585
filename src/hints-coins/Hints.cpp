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
#include "platform/ui/Accessibility.h"
#include "platform/ui/Animation.h"
#include "windows/BoardWindows.h"
#include "windows/FeedbackSounds.h"

namespace {
bool Contains(const std::vector<std::int32_t>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
// The reach saved for a word (any number in a forged file) bounded by the word's slices: at
// most the count of its slices, which is what a big hint saves.
int BoughtReach(std::int32_t reach, int slices) {
  return std::clamp<std::int32_t>(reach, 0, std::max(slices, 0));
}
// A price of the level in play; the board is only built for levels the tables cover.
int Price(const GameTables::LevelNumbers& table) {
  return table[std::clamp(LevelSelection::level, 0, static_cast<int>(table.size()) - 1)];
}
}  // namespace

bool Hints::TakeCoinsSpent() {
  const bool spent = coinsSpent;
  coinsSpent = false;
  return spent;
}

void Hints::Start() {
  board = GetComponent<BoardController>();
  windows = GetComponent<BoardWindows>();
  wired_ = wiring_.Check(*this, "Hints",
                         {{"BoardController", board},
                          {"BoardWindows", windows},
                          {"letterGrid", letterGrid},
                          {"hintIcon", hintIcon},
                          {"hintLine", hintLine}});
}

void Hints::EndSeries() {
  if (wired_) hintLine->text.clear();
  smallHintWord = -1;
  revealedSlices = 0;
}

void Hints::SetIconColor(platform::Color color) {
  if (wired_) hintIcon->color = color;
}

bool Hints::Prepare() {
  save.Load();
  if (!wired_) return false;
  hintLine->text.clear();
  // The hint colour, lightened where it would not read on the board's background. The thin
  // strokes of its small letters blend into the background at their edges, hence the margin
  // over the 4.5:1 a text needs.
  hintLine->color = platform::ReadableOn(
      TileColor(GameTables::borderColors[BoardController::colorIndex]), hintLineBackground, 6.f);
  return board->built() && SaveRecord::LanguageSlot(Languages::current) >= 0;
}

int Hints::WordCount() const {
  return board->built() ? static_cast<int>(board->letterTiles->words.size()) : 0;
}

int Hints::SliceCount(int word) const {
  int slices = 0;
  for (platform::GameObject* tile : board->tiles)
    if (auto* p = tile->GetComponent<BoardTile>(); p && p->wordIndex == word && p->kind != "image")
      ++slices;
  return slices;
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
  p->ShowHinted(true, TileColor(GameTables::borderColors[BoardController::colorIndex]));
  p->PlayClip(0);
}

void Hints::OpenShop(const char* logLine) {
  platform::Log::Info(logLine);
  if (!shortOfCoinsNotice) return OpenShopNow();
  if (shortOfCoinsNotice->activeSelf()) return;  // already saying it
  shortOfCoinsNotice->SetActive(true);
  platform::PlayAnimationInChildren(shortOfCoinsNotice, kShortOfCoinsClip);
  FeedbackSounds::Play(FeedbackSounds::kError);
  StartCoroutine(ShopAfterNotice(++notices_));
}

void Hints::OpenShopNow() {
  ++notices_;
  if (shortOfCoinsNotice) shortOfCoinsNotice->SetActive(false);
  windows->Open(windows->shopWindow, "purchasewindow_anim");
}

platform::Routine Hints::ShopAfterNotice(int notice) {
  co_await platform::Wait(kShortOfCoinsSeconds);
  if (notice == notices_) OpenShopNow();
}

void Hints::SmallHint(int word, bool replay) {
  if (!Prepare()) return;
  const int lang = Languages::current;
  const int price = Price(GameTables::smallHintPrice);
  auto& small = save.smallHintWords[lang];
  if (replay) {
    for (size_t p = 0; p < small.size(); ++p)
      if (small[p] == word) {
        smallHintWord = word;
        // Lists of unequal length in a damaged record: no progress known for that entry.
        revealedSlices = p < save.smallHintReach[lang].size()
                             ? BoughtReach(save.smallHintReach[lang][p], SliceCount(word))
                             : 0;
      }
  }
  if (save.coins < price && !replay) {
    OpenShop("SMALL_ увы не хватает денег на покупку этих сраных монет");
    return;
  }
  const std::vector<int> candidates =
      Candidates({&save.solvedWords[lang], &small, &save.revealedWords[lang]});
  if (word == -1 && candidates.empty() && !replay && smallHintWord == -1) {
    platform::Log::Info("Подсказки использованы");
    return;
  }
  if (smallHintWord == -1) {
    // The chosen word outlives the scene: a choice made on another board may be past this list or a
    // word solved here, and paying for it would reveal nothing to play.
    if (IsOpenWord(WordLengthTiles::chosenWord)) {
      smallHintWord = WordLengthTiles::chosenWord;
      // Slices bought for it on an earlier board are not sold again: the series goes on from
      // the last one bought.
      for (size_t p = 0; p < small.size() && p < save.smallHintReach[lang].size(); ++p)
        if (small[p] == smallHintWord)
          revealedSlices = BoughtReach(save.smallHintReach[lang][p], SliceCount(smallHintWord)) + 1;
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
  const bool fullyRevealed = Contains(save.revealedWords[lang], target);

  std::vector<platform::GameObject*> wordTiles;  // in the order of the word's slices
  for (platform::GameObject* tile : board->tiles)
    if (auto* p = tile->GetComponent<BoardTile>(); p && p->wordIndex == target)
      wordTiles.push_back(tile);
  // n: the word's tiles, its slices and then its word-length tile; m: slices revealed before,
  // n when there is nothing left to reveal.
  const int n = static_cast<int>(wordTiles.size());
  const int m = std::clamp(revealedSlices, 0, n);

  if (m < n) {
    for (platform::GameObject* tile : board->tiles)
      if (auto* p = tile->GetComponent<BoardTile>()) p->ShowHinted(false);
    for (int slice = 0; slice <= m; ++slice) {
      Highlight(wordTiles[slice]);
      auto* p = wordTiles[slice]->GetComponent<BoardTile>();
      if (p && p->kind != "image" && p->label) hintLine->text += p->label->text;
    }
    Highlight(wordTiles[n - 1]);
  }
  if (!replay) {
    if (m == 0 && !fullyRevealed) {
      save.SpendCoins(price);
      // A word is listed once; an entry without its reach (a damaged record) gets one.
      if (!Contains(save.smallHintWords[lang], target)) {
        save.smallHintWords[lang].push_back(target);
        save.smallHintReach[lang].push_back(0);
      }
      save.Save();
      coinsSpent = true;
    } else if (m > 0 && m < n && !fullyRevealed) {
      save.Load();
      auto& hinted = save.smallHintWords[lang];
      for (size_t p = 0; p < hinted.size() && p < save.smallHintReach[lang].size(); ++p)
        if (hinted[p] == target) save.smallHintReach[lang][p] = m;
      save.SpendCoins(price);
      save.Save();
      coinsSpent = true;
    }
  }
  revealedSlices = m + 1;
  board->wordLengthTiles->ShowSlot(target, !replay, SlotEntrance::Bought);
  if (n == m + 2) {
    save.Load();
    // A replay of a word revealed before lists it once all the same.
    if (!Contains(save.revealedWords[lang], target)) save.revealedWords[lang].push_back(target);
    save.Save();
    smallHintWord = -1;
    revealedSlices = 0;
    WordLengthTiles::chosenWord = -1;
  }
}

void Hints::BuyBigHint() {
  if (!Prepare()) return;
  const int lang = Languages::current;
  const int price = Price(GameTables::bigHintPrice);
  if (save.coins < price) {
    OpenShop("BIG_ увы не хватает денег на покупку этих сраных монет");
    return;
  }
  const std::vector<int> candidates =
      Candidates({&save.solvedWords[lang], &save.revealedWords[lang]});
  if (candidates.empty()) {
    platform::Log::Info("Подсказки использованы");
    return;
  }
  int word = WordLengthTiles::chosenWord;
  if (!IsOpenWord(word)) {
    if (candidates.empty()) return;
    word = candidates[platform::Random::Range(0, static_cast<int>(candidates.size()))];
  }
  const bool fullyRevealed = Contains(save.revealedWords[lang], word);
  int n = 0;
  for (platform::GameObject* tile : board->tiles) {
    auto* p = tile->GetComponent<BoardTile>();
    if (!p) continue;
    if (p->wordIndex == word) {
      Highlight(tile);
      if (p->kind != "image" && p->label) hintLine->text += p->label->text;
      ++n;
    } else {
      p->ShowHinted(false);
    }
  }
  if (!fullyRevealed) {
    save.SpendCoins(price);
    auto& small = save.smallHintWords[lang];
    int last = -1;
    for (size_t p = 0; p < small.size(); ++p)
      if (small[p] == word) last = static_cast<int>(p);
    if (last < 0) {
      small.push_back(word);
      save.smallHintReach[lang].push_back(n - 1);
    } else if (last < static_cast<int>(save.smallHintReach[lang].size())) {
      save.smallHintReach[lang][last] = n - 1;
    }
    save.revealedWords[lang].push_back(word);
    save.Save();
    coinsSpent = true;
  }
  board->wordLengthTiles->ShowSlot(word, true, SlotEntrance::Bought);
  smallHintWord = -1;
  revealedSlices = 0;
  WordLengthTiles::chosenWord = -1;
}

void Hints::Shuffle() {
  if (!wired_) return;
  platform::RandomGenerator generator = platform::ClockSeededGenerator();
  for (int position = 0; position < letterGrid->childCount(); ++position) {
    platform::GameObject* child = letterGrid->GetChild(position);
    child->SetSiblingIndex(generator.Next(0, letterGrid->childCount() - 1));
  }
  for (int position = 0; position < letterGrid->childCount(); ++position)
    if (auto* p = letterGrid->GetChild(position)->GetComponent<BoardTile>()) p->PlayClip(2);
}
