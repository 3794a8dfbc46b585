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
  const int L = std::clamp(LevelBulding::indexT, 0, static_cast<int>(table.size()) - 1);
  return table[L];
}
}  // namespace

void GetHints::ForBigHint(int _m) {
  if (_m == 0) {
    BuyBigHint(-1, false);
  } else {
    BuySmallHint(-1, false);
  }
}

bool GetHints::Begin() {
  newsaves.LoadSave();
  creatorTiles = GetComponent<MAINCreatorTiles>();
  createImage = GetComponent<CreateImageTile>();
  if (hintText) {
    hintText->text.clear();
    hintText->color = TileColor(TVT::borderColor[MAINCreatorTiles::colorIndex]);
  }
  return creatorTiles && createImage && creatorTiles->createText && creatorTiles->built() &&
         SaveValue::LanguageSlot(LangList::translate) >= 0;
}

int GetHints::WordCount() const {
  return creatorTiles && creatorTiles->createText
             ? static_cast<int>(creatorTiles->createText->Lname.size())
             : 0;
}

bool GetHints::IsOpenWord(int w) const {
  return IsWord(w) && !Contains(newsaves.indexSolvedWords[LangList::translate], w);
}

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
  if (p->imBorder) p->imBorder->color = TileColor(TVT::borderColor[MAINCreatorTiles::colorIndex]);
  p->PlayListed(0);
}

void GetHints::OpenShop(const char* logLine) {
  windowsPrefab = GetComponent<WindowsPrefab>();
  if (windowsPrefab)
    windowsPrefab->ShowWindow(windowsPrefab->windowpurchase, "purchasewindow_anim");
  platform::Log::Info(logLine);
}

void GetHints::BuySmallHint(int solved, bool notBuy) {
  if (!Begin()) return;
  const int L = LangList::translate;
  const int price = Price(TVT::smallHint);
  auto& small = newsaves.indexTakeHintSmall[L];
  if (notBuy) {
    for (size_t p = 0; p < small.size(); ++p)
      if (small[p] == solved) {
        smalwhatWord = solved;
        // Lists of unequal length in a damaged record: no progress known for that entry.
        manySlice = p < newsaves.iTHS[L].size() ? newsaves.iTHS[L][p] : 0;
      }
  }
  if (newsaves.coins < price && !notBuy) {
    OpenShop("SMALL_ увы не хватает денег на покупку этих сраных монет");
    return;
  }
  const std::vector<int> candidates =
      Candidates({&newsaves.indexSolvedWords[L], &small, &newsaves.indexTakeHint[L]});
  if (solved == -1 && candidates.empty() && !notBuy && smalwhatWord == -1) {
    platform::Log::Info("Подсказки использованы");
    return;
  }
  if (smalwhatWord == -1) {
    // imIndex outlives the scene: a choice made on another board may be past this list or a
    // word solved here, and paying for it would reveal nothing to play.
    if (IsOpenWord(CreateImageTile::imIndex)) {
      smalwhatWord = CreateImageTile::imIndex;
    } else if (!candidates.empty()) {
      smalwhatWord = candidates[platform::Random::Range(0, static_cast<int>(candidates.size()))];
    } else {
      return;
    }
  }
  if (!IsWord(smalwhatWord)) {
    smalwhatWord = -1;
    manySlice = 0;
    return;
  }
  const int target = smalwhatWord;
  const bool fullyRevealed = Contains(newsaves.indexTakeHint[L], target);

  std::vector<platform::GameObject*> T;
  for (platform::GameObject* tile : creatorTiles->TilesContainer)
    if (auto* p = tile->GetComponent<PrefabComponentTiles>(); p && p->indexbutton == target)
      T.push_back(tile);
  const int n = static_cast<int>(T.size());
  const int m = std::max(manySlice, 0);

  if (m < n) {
    const platform::Color gray = TileColor(TVT::grayBorder);
    for (platform::GameObject* tile : creatorTiles->TilesContainer)
      if (auto* p = tile->GetComponent<PrefabComponentTiles>(); p && p->imBorder)
        p->imBorder->color = gray;
    for (int s = 0; s <= m; ++s) {
      Highlight(T[s]);
      auto* p = T[s]->GetComponent<PrefabComponentTiles>();
      if (hintText && p && p->type != "image" && p->tileText) hintText->text += p->tileText->text;
    }
    Highlight(T[n - 1]);
  }
  if (!notBuy) {
    if (m == 0 && !fullyRevealed) {
      newsaves.PlusCoins(price, false);
      newsaves.indexTakeHintSmall[L].push_back(target);
      newsaves.iTHS[L].push_back(0);
      newsaves.ValueSave();
      buyHint = true;
    } else if (m > 0 && m < n) {
      newsaves.LoadSave();
      auto& hinted = newsaves.indexTakeHintSmall[L];
      for (size_t p = 0; p < hinted.size() && p < newsaves.iTHS[L].size(); ++p)
        if (hinted[p] == target) newsaves.iTHS[L][p] = m;
      newsaves.PlusCoins(price, false);
      newsaves.ValueSave();
      buyHint = true;
    }
  }
  manySlice = m + 1;
  if (n == m + 2) {
    newsaves.LoadSave();
    newsaves.indexTakeHint[L].push_back(target);
    newsaves.ValueSave();
    smalwhatWord = -1;
    manySlice = 0;
    CreateImageTile::imIndex = -1;
  }
}

void GetHints::BuyBigHint(int solved, bool notBuy) {
  if (!Begin()) return;
  const int L = LangList::translate;
  const int price = Price(TVT::bigHint);
  if (newsaves.coins < price && !notBuy) {
    OpenShop("BIG_ увы не хватает денег на покупку этих сраных монет");
    return;
  }
  const std::vector<int> candidates =
      Candidates({&newsaves.indexSolvedWords[L], &newsaves.indexTakeHint[L]});
  if (solved == -1 && candidates.empty()) {
    platform::Log::Info("Подсказки использованы");
    return;
  }
  int t = CreateImageTile::imIndex;
  if ((solved == -1 && t == -1) || !IsOpenWord(t)) {
    if (candidates.empty()) return;
    t = candidates[platform::Random::Range(0, static_cast<int>(candidates.size()))];
  }
  const bool fullyRevealed = Contains(newsaves.indexTakeHint[L], t);
  int n = 0;
  const platform::Color gray = TileColor(TVT::grayBorder);
  for (platform::GameObject* tile : creatorTiles->TilesContainer) {
    auto* p = tile->GetComponent<PrefabComponentTiles>();
    if (!p) continue;
    if (p->indexbutton == t) {
      Highlight(tile);
      if (hintText && p->type != "image" && p->tileText) hintText->text += p->tileText->text;
      ++n;
    } else if (p->imBorder) {
      p->imBorder->color = gray;
    }
  }
  if (!fullyRevealed) {
    newsaves.PlusCoins(price, false);
    createImage->usedHint = true;
    createImage->returnIndexButton = t;
    auto& small = newsaves.indexTakeHintSmall[L];
    int last = -1;
    for (size_t p = 0; p < small.size(); ++p)
      if (small[p] == t) last = static_cast<int>(p);
    if (last < 0) {
      small.push_back(t);
      newsaves.iTHS[L].push_back(n - 1);
    } else if (last < static_cast<int>(newsaves.iTHS[L].size())) {
      newsaves.iTHS[L][last] = n - 1;
    }
    newsaves.indexTakeHint[L].push_back(t);
    newsaves.ValueSave();
    buyHint = true;
  }
  smalwhatWord = -1;
  manySlice = 0;
  CreateImageTile::imIndex = -1;
}

void GetHints::ShuffleFree() {
  if (!transformChild) return;
  platform::RandomGenerator generator = platform::ClockSeededGenerator();
  for (int position = 0; position < transformChild->childCount(); ++position) {
    platform::GameObject* child = transformChild->GetChild(position);
    child->SetSiblingIndex(generator.Next(0, transformChild->childCount() - 1));
  }
  for (int position = 0; position < transformChild->childCount(); ++position)
    if (auto* p = transformChild->GetChild(position)->GetComponent<PrefabComponentTiles>())
      p->PlayListed(2);
}
