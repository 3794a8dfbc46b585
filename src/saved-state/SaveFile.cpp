#include "saved-state/SaveFile.h"

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "saved-state/Nrbf.h"

namespace {

constexpr const char* kWriteFailed = "Филе сохранений не найден";
constexpr const char* kNotFound = "файл сохранений не найден";
constexpr int kAsideNames = 100;

struct Attempt {
  std::optional<StoredRecord> record;
  bool missing = false;
  std::string why;  // what is wrong with the file when there is no record
};

// Read with the decoder's own bound, so that no file larger than a record is ever held.
Attempt DecodeFile(const std::string& path) {
  Attempt a;
  platform::FileContent content = platform::ReadFile(path, nrbf::kMaxInputBytes);
  if (!content.ok()) {
    a.missing = content.missing();
    a.why = content.why();
    return a;
  }
  std::string why;
  a.record = nrbf::Decode(content.bytes, &why);
  if (!a.record) a.why = "is damaged: " + why;
  return a;
}

std::optional<StoredRecord> Find(bool log) {
  const std::string path = SaveFile::SavePath();
  Attempt main = DecodeFile(path);
  if (main.record) return main.record;
  if (log && !main.missing) platform::Log::Error("save file " + path + " " + main.why);

  const std::string backup = SaveFile::BackupPath();
  Attempt kept = DecodeFile(backup);
  if (kept.record) {
    if (log) {
      if (main.missing) platform::Log::Info("save file " + path + " is missing");
      platform::Log::Info("save file: loaded the backup " + backup);
    }
    return kept.record;
  }
  if (log) {
    // Neither file at all is a first run, not a fault of the backup.
    if (!main.missing || !kept.missing)
      platform::Log::Error("save file backup " + backup + " unusable: " + kept.why);
    platform::Log::Error(kNotFound);
  }
  return std::nullopt;
}

// The good record about to be replaced becomes the backup: a hard link when the file system has
// them (no data written), a copy otherwise. The save file stays in place throughout.
void KeepBackup(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string backup = SaveFile::BackupPath();
  if (platform::LinkReplacing(path, backup)) return;
  if (!platform::WriteFileAtomic(backup, bytes.data(), bytes.size()))
    platform::Log::Error("save file: could not keep a copy at " + backup);
}

// A damaged file is moved aside under the first damaged name; the ones kept before move up a
// number and only the oldest beyond the last five goes. Nothing else is ever replaced.
bool KeepDamaged(const std::string& path) {
  const std::string first = SaveFile::DamagedPath();
  auto slot = [&first](int i) { return i == 0 ? first : first + "." + std::to_string(i); };
  if (platform::NameTaken(first)) {
    const std::string oldest = slot(SaveFile::kDamagedKept - 1);
    if (platform::NameTaken(oldest) && ::unlink(oldest.c_str()) != 0)
      platform::Log::Error("save file: could not remove the oldest damaged file " + oldest);
    for (int i = SaveFile::kDamagedKept - 2; i >= 0; --i) {
      if (platform::NameTaken(slot(i))) platform::MoveToFreeName(slot(i), slot(i + 1));
    }
  }
  if (!platform::MoveToFreeName(path, first)) {
    platform::Log::Error("save file: could not move the damaged file " + path + " aside");
    return false;
  }
  platform::Log::Info("save file: damaged file kept as " + first);
  return true;
}

// What has the save file's name without being a file (a directory, a pipe, a link to nothing)
// would make every save fail: it is moved to the first free ".aside" name, never deleted.
bool MoveAside(const std::string& path, const char* what) {
  const std::string base = SaveFile::AsidePath();
  for (int i = 0; i < kAsideNames; ++i) {
    const std::string name = i == 0 ? base : base + "." + std::to_string(i);
    if (platform::NameTaken(name)) continue;
    if (!platform::MoveToFreeName(path, name)) break;
    platform::Log::Error("save file " + path + " was " + what + ": moved aside to " + name);
    return true;
  }
  platform::Log::Error("save file " + path + " is " + what + " and could not be moved aside");
  return false;
}

// Makes room for the new record, keeping whatever has the save file's name. Only a good record
// goes to the backup, so a good backup is never replaced by anything less.
bool KeepWhatIsThere(const std::string& path) {
  switch (platform::KindOf(path)) {
    case platform::FileKind::Missing:
      return true;
    case platform::FileKind::Regular: {
      platform::FileContent old = platform::ReadFile(path, nrbf::kMaxInputBytes);
      if (old.ok() && nrbf::Decode(old.bytes)) {
        KeepBackup(path, old.bytes);
        return true;
      }
      return KeepDamaged(path);
    }
    case platform::FileKind::Directory:
      return MoveAside(path, "a directory");
    case platform::FileKind::DanglingLink:
      return MoveAside(path, "a link to nothing");
    case platform::FileKind::Other:
      break;
  }
  return MoveAside(path, "not a regular file");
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
std::string SaveFile::AsidePath() {
  return SavePath() + ".aside";
}

bool SaveFile::Write(const SaveRecord& record) {
  const std::string path = SavePath();
  // Encoded straight from the record's own lists: the stored form shares them, it does not copy.
  const auto bytes = nrbf::Encode(record);
  if (!KeepWhatIsThere(path) || !platform::WriteFileAtomic(path, bytes.data(), bytes.size())) {
    platform::Log::Error(kWriteFailed);
    return false;
  }
  return true;
}

std::optional<StoredRecord> SaveFile::Read() {
  return Find(true);
}

bool SaveFile::HasRecord() {
  return Find(false).has_value();
}
