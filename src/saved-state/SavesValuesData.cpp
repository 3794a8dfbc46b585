/*
 * Converts between the live SaveValue and its stored form, field by field. The constructor copies
 * and leaves its source untouched, while MoveInto goes the other way and gives its lists up. A new
 * field needs a line in both, or it is lost on saving or on loading.
 */
#include "saved-state/SavesValuesData.h"

#include <utility>

SavesValuesData::SavesValuesData(const SaveValue& saveVal)
    : progress_ended_levels(saveVal.progress_ended_levels),
      nextWords(saveVal.nextWords),
      indexTakeHintSmall(saveVal.indexTakeHintSmall),
      indexSolvedWords(saveVal.indexSolvedWords),
      indexTakeHint(saveVal.indexTakeHint),
      iTHS(saveVal.iTHS),
      falseName(saveVal.falseName),
      languageCount(saveVal.languageCount),
      sizeTiles(saveVal.sizeTiles),
      sound(saveVal.sound),
      rate(saveVal.rate),
      coins(saveVal.coins) {}

// Callable only on an rvalue, hence the std::move at the call: the lists here are not to be read
// afterwards.
void SavesValuesData::MoveInto(SaveValue& saveVal) && {
  saveVal.progress_ended_levels = progress_ended_levels;
  saveVal.nextWords = nextWords;
  saveVal.indexTakeHintSmall = std::move(indexTakeHintSmall);
  saveVal.indexSolvedWords = std::move(indexSolvedWords);
  saveVal.indexTakeHint = std::move(indexTakeHint);
  saveVal.iTHS = std::move(iTHS);
  saveVal.falseName = std::move(falseName);
  saveVal.languageCount = languageCount;
  saveVal.sizeTiles = sizeTiles;
  saveVal.sound = sound;
  saveVal.rate = rate;
  saveVal.coins = coins;
}
