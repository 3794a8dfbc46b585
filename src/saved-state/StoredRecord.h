#pragma once
// The stored form of SaveRecord: the same twelve fields in the order the save file lists them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "saved-state/SaveRecord.h"

struct StoredRecord {
  // The member names of the stored record, in stored order (also the keys of its JSON form):
  // the file's names of the fields below, one for one. The record's type in the file is
  // "SavesValuesData". Data the file format fixes: never rename them.
  static constexpr const char* kMemberNames[12] = {"progress_ended_levels",
                                                   "nextWords",
                                                   "indexTakeHintSmall",
                                                   "indexSolvedWords",
                                                   "indexTakeHint",
                                                   "iTHS",
                                                   "falseName",
                                                   "languageCount",
                                                   "sizeTiles",
                                                   "sound",
                                                   "rate",
                                                   "coins"};

  // As in SaveRecord, which says what each holds.
  SaveRecord::IntSlots completedLevels{};  // progress_ended_levels
  SaveRecord::IntSlots wordSet{};          // nextWords
  SaveRecord::IntLists smallHintWords;     // indexTakeHintSmall
  SaveRecord::IntLists solvedWords;        // indexSolvedWords
  SaveRecord::IntLists revealedWords;      // indexTakeHint
  SaveRecord::IntLists smallHintReach;     // iTHS
  SaveRecord::TextLists decoys;            // falseName
  std::int32_t language = -1;              // languageCount
  std::int32_t tileSize = 0;               // sizeTiles
  bool soundOn = true;                     // sound
  bool rated = false;                      // rate
  std::int32_t coins = 180;                // coins

  // A fresh record (the defaults of SaveRecord); the reader fills one of these.
  StoredRecord() = default;
  // Copies the record to store. The lists are copied rather than shared: a few hundred bytes,
  // and the stored form can never change the caller's record behind its back.
  explicit StoredRecord(const SaveRecord& saveVal);

  // Hands the decoded arrays and lists to `saveVal`, which drops its former ones.
  void MoveInto(SaveRecord& saveVal) &&;

  bool operator==(const StoredRecord&) const = default;
};
