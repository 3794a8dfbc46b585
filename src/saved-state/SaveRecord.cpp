#include "saved-state/SaveRecord.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "saved-state/SaveFile.h"

namespace {

// Coin sums saturate: a forged or very rich record must not overflow the counter.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool IsWordIndex(std::int32_t i) {
  return i >= 0 && i < SaveRecord::kMaxWords;
}

// Keeps the first place of every word index 0..8, in order.
void KeepWordIndexesOnce(std::vector<std::int32_t>& list) {
  std::array<bool, SaveRecord::kMaxWords> seen{};
  std::erase_if(list, [&](std::int32_t i) {
    if (!IsWordIndex(i) || seen[static_cast<std::size_t>(i)]) return true;
    seen[static_cast<std::size_t>(i)] = true;
    return false;
  });
  list.shrink_to_fit();
}

// The small-hint lists are parallel: a position goes from both or from neither. A word bought
// again keeps its first place with the reach of its last entry.
void KeepSmallHintPairs(std::vector<std::int32_t>& words, std::vector<std::int32_t>& reach) {
  constexpr std::size_t kNone = SaveRecord::kMaxWords;
  std::array<std::size_t, SaveRecord::kMaxWords> at;
  at.fill(kNone);
  std::vector<std::int32_t> keptWords, keptReach;
  const std::size_t pairs = std::min(words.size(), reach.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    if (!IsWordIndex(words[i]) || reach[i] < 0) continue;
    std::size_t& place = at[static_cast<std::size_t>(words[i])];
    if (place == kNone) {
      place = keptWords.size();
      keptWords.push_back(words[i]);
      keptReach.push_back(reach[i]);
    } else {
      keptReach[place] = reach[i];
    }
  }
  // Words past the end of the reach list stay without one; a reach past the end of the word
  // list belongs to no word.
  for (std::size_t i = pairs; i < words.size(); ++i) {
    if (!IsWordIndex(words[i]) || at[static_cast<std::size_t>(words[i])] != kNone) continue;
    at[static_cast<std::size_t>(words[i])] = keptWords.size();
    keptWords.push_back(words[i]);
  }
  words = std::move(keptWords);
  reach = std::move(keptReach);
}

// A slice of one or two letters of a word list; what the reader could not decode (U+FFFD) is
// no letter of one.
bool UsableDecoy(const std::string& decoy) {
  if (decoy.empty() || decoy.size() > 4 * SaveRecord::kMaxDecoyLetters) return false;
  if (!utf8::IsValid(decoy)) return false;
  const std::u32string letters = utf8::Decode(decoy);
  return letters.size() <= SaveRecord::kMaxDecoyLetters &&
         letters.find(utf8::kReplacement) == std::u32string::npos;
}

void KeepUsableDecoys(std::vector<std::string>& decoys) {
  std::size_t kept = 0;
  for (std::string& decoy : decoys) {
    if (kept == SaveRecord::kMaxDecoys) break;
    if (!UsableDecoy(decoy)) continue;
    if (&decoys[kept] != &decoy) decoys[kept] = std::move(decoy);
    ++kept;
  }
  decoys.resize(kept);
  decoys.shrink_to_fit();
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
    KeepWordIndexesOnce(solvedWords[L]);
    KeepWordIndexesOnce(revealedWords[L]);
    KeepSmallHintPairs(smallHintWords[L], smallHintReach[L]);
    KeepUsableDecoys(decoys[L]);
  }
}
