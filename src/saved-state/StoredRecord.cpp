/*
 * Copies a SaveRecord into its stored form and moves a decoded one back. Neither direction checks
 * ranges; SaveRecord::Load calls Sanitize straight after MoveInto for that.
 */
#include "saved-state/StoredRecord.h"

#include <utility>

StoredRecord::StoredRecord(const SaveRecord& saveVal)
    : completedLevels(saveVal.completedLevels),
      wordSet(saveVal.wordSet),
      smallHintWords(saveVal.smallHintWords),
      solvedWords(saveVal.solvedWords),
      revealedWords(saveVal.revealedWords),
      smallHintReach(saveVal.smallHintReach),
      decoys(saveVal.decoys),
      language(saveVal.language),
      tileSize(saveVal.tileSize),
      soundOn(saveVal.soundOn),
      rated(saveVal.rated),
      coins(saveVal.coins) {}

void StoredRecord::MoveInto(SaveRecord& saveVal) && {
  saveVal.completedLevels = completedLevels;
  saveVal.wordSet = wordSet;
  // Moving one of these arrays moves its seven vectors one by one, so the list buffers change
  // hands without being copied. The int arrays above hold their numbers inline, so a move would
  // gain nothing.
  saveVal.smallHintWords = std::move(smallHintWords);
  saveVal.solvedWords = std::move(solvedWords);
  saveVal.revealedWords = std::move(revealedWords);
  saveVal.smallHintReach = std::move(smallHintReach);
  saveVal.decoys = std::move(decoys);
  saveVal.language = language;
  saveVal.tileSize = tileSize;
  saveVal.soundOn = soundOn;
  saveVal.rated = rated;
  saveVal.coins = coins;
}
