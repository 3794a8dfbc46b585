/*
 * Keeps the in-memory save state in step with the stored record, going through SavesXMLLogic. Coin
 * changes start from the stored count, not from `coins`, and write nothing themselves, so a
 * ValueSave has to come between two of them or the second replaces the first. DeleteProgress is a
 * whole load, change and save in one call.
 */
#include "saved-state/SaveValue.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "saved-state/SavesXMLLogic.h"

namespace {

// Coin sums saturate: a forged or very rich record must not overflow the counter.
std::int32_t AddCoins(std::int32_t a, std::int64_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void SaveValue::ValueSave() {
  SavesXMLLogic::SavesValues(*this);
}

void SaveValue::LoadSave() {
  auto saved = SavesXMLLogic::LoadSave();
  if (!saved) return;
  // MoveInto copies values across unchecked, so Sanitize has to follow before they are used.
  std::move(*saved).MoveInto(*this);
  Sanitize();
}

std::int32_t SaveValue::SavedCoins() const {
  auto saved = SavesXMLLogic::LoadSave();
  if (!saved) return coins;
  return std::max(saved->coins, 0);
}

std::string SaveValue::LoadSaveCoins() {
  coins = SavedCoins();
  return std::to_string(coins);
}

void SaveValue::ChangeCoins(int val) {
  coins = AddCoins(SavedCoins(), val);
}

void SaveValue::Change_Coins(int val) {
  // Widened before the minus, because negating the lowest int would overflow.
  coins = AddCoins(SavedCoins(), -static_cast<std::int64_t>(val));
}

void SaveValue::PlusCoins(int val, bool added) {
  if (added) {
    ChangeCoins(val);
  } else {
    Change_Coins(val);
  }
}

void SaveValue::DeleteProgress(bool startDelete, int language) {
  const int L = LanguageSlot(language);
  if (L < 0) {
    platform::Log::Error("DeleteProgress: no language " + std::to_string(language));
    return;
  }
  // Loaded first so that the save below writes back the stored values of the other fields; when a
  // record is read, unsaved changes in memory, coins included, are lost.
  LoadSave();
  indexTakeHintSmall[L].clear();
  indexSolvedWords[L].clear();
  indexTakeHint[L].clear();
  iTHS[L].clear();
  falseName[L].clear();
  if (startDelete) {
    nextWords[L] = 0;
    progress_ended_levels[L] = AddCoins(progress_ended_levels[L], 1);
  } else {
    nextWords[L] = AddCoins(nextWords[L], 1);
  }
  ValueSave();
}

void SaveValue::Sanitize() {
  if (languageCount < -1 || languageCount >= kLanguages) languageCount = -1;
  if (sizeTiles != 0 && sizeTiles != 1) sizeTiles = 0;
  coins = std::max(coins, 0);
  for (int L = 0; L < kLanguages; ++L) {
    progress_ended_levels[L] = std::max(progress_ended_levels[L], 0);
    if (nextWords[L] < 0 || nextWords[L] > 4) nextWords[L] = 0;
    for (auto* lists : {&indexSolvedWords, &indexTakeHint}) {
      auto& list = (*lists)[L];
      list.erase(std::remove_if(list.begin(), list.end(), [](std::int32_t i) { return i < 0; }),
                 list.end());
    }
    // The small-hint lists are parallel: a position goes from both or from neither.
    auto& words = indexTakeHintSmall[L];
    auto& reach = iTHS[L];
    std::size_t kept = 0;
    // Only positions present in both lists are filtered; the longer list keeps its tail. Words {3,
    // -1, 5} with reach {2, 0} give pairs = 2 and kept = 1, so one entry is erased from each,
    // leaving {3, 5} and {2}.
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
