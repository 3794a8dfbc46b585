#include "saved-state/SaveRecord.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "saved-state/SaveFile.h"

namespace {

// Coin sums saturate: a forged or very rich record must not overflow the counter.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool SaveRecord::Save() {
  return SaveFile::Write(*this);
}

void SaveRecord::Load() {
  auto saved = SaveFile::Read();
  if (!saved) return;
  std::move(*saved).MoveInto(*this);
  Sanitize();
}

std::int32_t SaveRecord::SavedCoins() const {
  auto saved = SaveFile::Read();
  if (!saved) return coins;
  return std::max(saved->coins, 0);
}

std::string SaveRecord::LoadCoinsText() {
  coins = SavedCoins();
  return std::to_string(coins);
}

void SaveRecord::AddCoins(int amount) {
  coins = SaturatingAdd(SavedCoins(), amount);
}

void SaveRecord::SpendCoins(int amount) {
  coins = SaturatingAdd(SavedCoins(), -static_cast<std::int64_t>(amount));
}

void SaveRecord::FinishWordSet(int languageIndex) {
  EndWordSet(languageIndex, false);
}

void SaveRecord::FinishLevel(int languageIndex) {
  EndWordSet(languageIndex, true);
}

void SaveRecord::EndWordSet(int languageIndex, bool levelDone) {
  const int lang = LanguageSlot(languageIndex);
  if (lang < 0) {
    platform::Log::Error("ending a word set: no language " + std::to_string(languageIndex));
    return;
  }
  Load();
  smallHintWords[lang].clear();
  solvedWords[lang].clear();
  revealedWords[lang].clear();
  smallHintReach[lang].clear();
  decoys[lang].clear();
  if (levelDone) {
    wordSet[lang] = 0;
    completedLevels[lang] = SaturatingAdd(completedLevels[lang], 1);
  } else {
    wordSet[lang] = SaturatingAdd(wordSet[lang], 1);
  }
  Save();
}

void SaveRecord::Sanitize() {
  if (language < -1 || language >= kLanguages) language = -1;
  if (tileSize != 0 && tileSize != 1) tileSize = 0;
  coins = std::max(coins, 0);
  for (int L = 0; L < kLanguages; ++L) {
    completedLevels[L] = std::max(completedLevels[L], 0);
    if (wordSet[L] < 0 || wordSet[L] > 4) wordSet[L] = 0;
    for (auto* lists : {&solvedWords, &revealedWords}) {
      auto& list = (*lists)[L];
      list.erase(std::remove_if(list.begin(), list.end(), [](std::int32_t i) { return i < 0; }),
                 list.end());
    }
    // The small-hint lists are parallel: a position goes from both or from neither.
    auto& words = smallHintWords[L];
    auto& reach = smallHintReach[L];
    std::size_t kept = 0;
    const std::size_t pairs = std::min(words.size(), reach.size());
    for (std::size_t i = 0; i < pairs; ++i) {
      if (words[i] < 0 || reach[i] < 0) continue;
      words[kept] = words[i];
      reach[kept] = reach[i];
      ++kept;
    }
    words.erase(words.begin() + static_cast<std::ptrdiff_t>(kept),
                words.begin() + static_cast<std::ptrdiff_t>(pairs));
    reach.erase(reach.begin() + static_cast<std::ptrdiff_t>(kept),
                reach.begin() + static_cast<std::ptrdiff_t>(pairs));
  }
}
