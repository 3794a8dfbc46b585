#pragma once
// The stored form of SaveRecord: the same twelve fields in the order the save file lists them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "saved-state/SaveRecord.h"

struct StoredRecord {
  // The member names of the stored record, in stored order (also the keys of its JSON form).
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

  SaveRecord::IntSlots completedLevels{};
  SaveRecord::IntSlots wordSet{};
  SaveRecord::IntLists smallHintWords;
  SaveRecord::IntLists solvedWords;
  SaveRecord::IntLists revealedWords;
  SaveRecord::IntLists smallHintReach;
  SaveRecord::TextLists decoys;
  std::int32_t language = -1;
  std::int32_t tileSize = 0;
  bool soundOn = true;
  bool rated = false;
  std::int32_t coins = 180;

  // A fresh record (the defaults of SaveRecord); the reader fills one of these.
  StoredRecord() = default;
  // Copies the record to store. The lists are copied rather than shared: a few hundred bytes,
  // and the stored form can never change the caller's record behind its back.
  explicit StoredRecord(const SaveRecord& saveVal);

  // Hands the decoded arrays and lists to `saveVal`, which drops its former ones.
  void MoveInto(SaveRecord& saveVal) &&;

  bool operator==(const StoredRecord&) const = default;
};
