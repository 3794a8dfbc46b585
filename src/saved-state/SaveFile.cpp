#include "saved-state/SaveFile.h"

#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "saved-state/Nrbf.h"

namespace {

constexpr const char* kWriteFailed = "Филе сохранений не найден";
constexpr const char* kNotFound = "файл сохранений не найден";

// The file's bytes, or none when it is missing, unreadable or far too large for a save file.
std::optional<std::vector<std::uint8_t>> ReadSaveBytes(const std::string& path) {
  return platform::ReadFileBytes(path, nrbf::kMaxInputBytes);
}

std::optional<StoredRecord> DecodeFile(const std::string& path, std::string& why) {
  platform::FileContent content = platform::ReadFile(path, nrbf::kMaxInputBytes);
  if (!content.ok()) {
    why = content.why();
    return std::nullopt;
  }
  return nrbf::Decode(content.bytes, &why);
}

// Makes `backup` a copy of the file at `path` (whose content is `bytes`): a hard link when the
// file system has them (no data written), a copy otherwise. `backup` is replaced atomically and
// `path` stays in place throughout.
void KeepCopy(const std::string& path, const std::vector<std::uint8_t>& bytes,
              const std::string& backup) {
  if (platform::LinkReplacing(path, backup)) return;
  if (!platform::WriteFileAtomic(backup, bytes.data(), bytes.size())) {
    platform::Log::Error("save file: could not keep a copy at " + backup);
  }
}

}  // namespace

std::string SaveFile::SavePath() {
  return platform::Application::persistentDataPath() + "/brivolan.kelmorgame";
}
std::string SaveFile::BackupPath() {
  return SavePath() + ".bak";
}
std::string SaveFile::DamagedPath() {
  return SavePath() + ".damaged";
}

bool SaveFile::Write(const SaveRecord& record) {
  const std::string path = SavePath();
  // Encoded straight from the record's own lists: the stored form shares them, it does not copy.
  const auto bytes = nrbf::Encode(record);

  // The record about to be replaced becomes the backup if it is good; a damaged one is moved
  // aside rather than overwritten, so that nothing is lost.
  if (platform::FileExists(path)) {
    auto old = ReadSaveBytes(path);
    if (!old) old.emplace();
    if (nrbf::Decode(*old)) {
      KeepCopy(path, *old, BackupPath());
    } else {
      KeepCopy(path, *old, DamagedPath());
      platform::Log::Info("save file: damaged file kept as " + DamagedPath());
    }
  }
  if (!platform::WriteFileAtomic(path, bytes.data(), bytes.size())) {
    platform::Log::Error(kWriteFailed);
    return false;
  }
  return true;
}

std::optional<StoredRecord> SaveFile::Read() {
  const std::string path = SavePath();
  if (!platform::FileExists(path)) {
    platform::Log::Error(kNotFound);
    return std::nullopt;
  }
  std::string why;
  if (auto record = DecodeFile(path, why)) return record;
  platform::Log::Error("save file " + path + " is damaged: " + why);

  const std::string backup = BackupPath();
  std::string backupWhy = "missing";
  if (platform::FileExists(backup)) {
    if (auto record = DecodeFile(backup, backupWhy)) {
      platform::Log::Info("save file: loaded the backup " + backup);
      return record;
    }
  }
  platform::Log::Error("save file backup " + backup + " unusable: " + backupWhy);
  platform::Log::Error(kNotFound);
  return std::nullopt;
}
