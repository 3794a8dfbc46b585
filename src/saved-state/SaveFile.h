#pragma once
// Reads and writes the save file. Writing replaces the file atomically and keeps the previous
// good record beside it (".bak"); reading falls back to that copy when the file is damaged.
#include <optional>
#include <string>

#include "saved-state/StoredRecord.h"

class SaveFile {
 public:
  // Replaces the save file with `saveVal`. On failure logs "Филе сохранений не найден" and leaves
  // the file as it was.
  // True when the new record is in place.
  static bool Write(const SaveRecord& record);
  // The saved record, or none (logged) when neither the file nor its backup decodes.
  static std::optional<StoredRecord> Read();

  // persistentDataPath() + "/brivolan.kelmorgame", and the files kept beside it.
  static std::string SavePath();
  static std::string BackupPath();   // the previous good record
  static std::string DamagedPath();  // an undecodable file, moved aside by the next save
};
