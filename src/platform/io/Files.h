#pragma once
// Whole-file reading and writing for the persistent data folder.
//
// Every read goes through ReadFile: plain POSIX reads, a size limit given by the caller, and an
// error value instead of an exception, so that a bad sector or a directory where a file should
// be is a failed read and never ends the game.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a caller that gives no limit may read at most: far above any file the game reads.
inline constexpr std::size_t kDefaultReadLimit = 64u << 20;

struct FileContent {
  std::vector<std::uint8_t> bytes;
  // 0 when the whole file was read. Otherwise an errno value: ENOENT (missing, or a symbolic
  // link to nothing), EISDIR (a directory), EINVAL (a pipe, socket or device), EFBIG (larger
  // than the limit), or what the system answered (EIO, EACCES, ...).
  int error = 0;
  bool ok() const { return error == 0; }
  bool missing() const { return error == ENOENT; }
  // What went wrong, to follow the file's name: "is a directory", "is larger than the limit",
  // "cannot be read: " and the system's text for the rest.
  std::string why() const;
};

// Reads the whole regular file at `path`, at most `maxBytes` bytes: a larger file is refused
// with a log line. Never blocks on a pipe and never throws.
FileContent ReadFile(const std::string& path, std::size_t maxBytes);
// The same, for callers that only need to know whether it worked.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                       std::size_t maxBytes = kDefaultReadLimit);
std::optional<std::string> ReadFileText(const std::string& path,
                                        std::size_t maxBytes = kDefaultReadLimit);

// True when `path` is a regular file (or a symbolic link to one).
bool FileExists(const std::string& path);

enum class FileKind { Missing, Regular, Directory, DanglingLink, Other };
// What is at `path`, following a symbolic link when it leads somewhere.
FileKind KindOf(const std::string& path);
// True when anything at all, a dangling symbolic link included, has the name `path`.
bool NameTaken(const std::string& path);

// Replaces `path` so that an interruption leaves either the old or the new content: writes a
// temporary file of its own beside it (a new name each time, never following a link), flushes
// it to the disk, renames it over the old one and flushes the folder.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
inline bool WriteFileAtomic(const std::string& path, std::string_view text) {
  return WriteFileAtomic(path, text.data(), text.size());
}

// Gives the file at `existing` the second name `to` (a hard link), replacing `to` atomically;
// `existing` stays in place. False where the file system has no hard links.
bool LinkReplacing(const std::string& existing, const std::string& to);
// Renames `from` to `to` only when no file has that name: nothing is ever replaced. Works for
// directories, pipes and symbolic links too (a link is moved, not what it points to).
bool MoveToFreeName(const std::string& from, const std::string& to);
// Flushes the folder that holds `path`, so that a rename in it survives a power cut.
bool SyncFolderOf(const std::string& path);

// Removes the temporary files that writers killed half-way left in `folder` (their process is
// gone); links among them are removed, never followed. For the one program that owns the
// folder, at its start. Answers how many went.
int RemoveLeftoverTemporaries(const std::string& folder);

bool MakeDirectories(const std::string& path);

// Called with the path after every successful WriteFileAtomic. A backend whose disk is a
// cache of slower storage (the browser's) uses it to persist the write; empty removes it.
using AfterWriteHook = std::function<void(const std::string& path)>;
void SetAfterWriteHook(AfterWriteHook hook);

// For tests: a disk error on demand. The hook is asked before each step of the file layer's
// system calls with the file concerned (the temporary file while writing, the folder when
// flushing it) and answers an errno value to make that step fail with it, or 0 to let it run.
enum class FileStep { Open, Read, Write, Sync, Rename };
using FileFaultHook = int (*)(FileStep step, const std::string& path);
void SetFileFaultHook(FileFaultHook hook);

}  // namespace platform
