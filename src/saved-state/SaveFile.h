#pragma once
// Reads and writes the save file. Writing replaces the file atomically and keeps the previous
// good record beside it (".bak"); reading falls back to that copy whenever the file itself
// gives no record: damaged, unreadable, missing, or not a file at all.
#include <optional>
#include <string>

#include "saved-state/StoredRecord.h"

class SaveFile {
 public:
  // Replaces the save file with `saveVal`. On failure logs "Филе сохранений не найден" and leaves
  // the file as it was. Only a good record is ever rotated into the backup: whatever else had the
  // file's name is kept aside (damaged files in ".damaged", ".damaged.1" ... the last five;
  // directories, pipes and dangling links as ".aside", ".aside.1" ...), never deleted.
  // True when the new record is in place.
  static bool Write(const SaveRecord& record);
  // The saved record (the backup's when the file gives none), or none (logged).
  static std::optional<StoredRecord> Read();
  // True when Read would find a record; logs nothing. False on a first run.
  static bool HasRecord();

  // persistentDataPath() + "/brivolan.kelmorgame", and the files kept beside it.
  static std::string SavePath();
  static std::string BackupPath();   // the previous good record
  static std::string DamagedPath();  // the latest undecodable file, moved aside by the next save
  static std::string AsidePath();    // the first name for what was not a file at all

  static constexpr int kDamagedKept = 5;
};
