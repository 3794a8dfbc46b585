#include "platform/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace platform {
namespace {
AfterWriteHook g_afterWrite;
FileFaultHook g_fault = nullptr;

// True (with errno set) when a test asked for this step to fail.
bool Injected(FileStep step, const std::string& path) {
  if (!g_fault) return false;
  const int error = g_fault(step, path);
  if (error == 0) return false;
  errno = error;
  return true;
}

int OpenRetrying(const std::string& path, int flags, mode_t mode = 0) {
  if (Injected(FileStep::Open, path)) return -1;
  for (;;) {
    const int fd = ::open(path.c_str(), flags, mode);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

// Closes once, whatever happens: Linux releases the descriptor even when close is interrupted,
// so a second close could hit a file another part of the program has just opened.
bool CloseOnce(int fd) {
  const int saved = errno;
  const bool ok = ::close(fd) == 0 || errno == EINTR;
  if (ok) errno = saved;
  return ok;
}

bool SyncRetrying(int fd, const std::string& name) {
  if (Injected(FileStep::Sync, name)) return false;
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool WriteAll(int fd, const std::string& name, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    if (Injected(FileStep::Write, name)) return false;
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;  // no progress and no error: do not spin on it
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A name beside `path` that no other writer (another thread, another process, an earlier run
// of this one) is using: each caller creates it exclusively, so a clash only means another try.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
}
constexpr int kNameAttempts = 100;

#ifndef __EMSCRIPTEN__
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}
#endif

bool LooksLikeOurTemporary(const std::string& name) {
  // NAME.tmp.PID.COUNTER, as TemporaryName makes them.
  const size_t last = name.rfind('.');
  if (last == std::string::npos || last + 1 == name.size()) return false;
  const size_t middle = name.rfind('.', last - 1);
  if (middle == std::string::npos || middle + 1 == last || middle < 4) return false;
  if (name.compare(middle - 4, 4, ".tmp") != 0 || middle - 4 == 0) return false;
  auto digits = [&](size_t from, size_t to) {
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(from),
                       name.begin() + static_cast<std::ptrdiff_t>(to),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  return digits(middle + 1, last) && digits(last + 1, name.size());
}
}  // namespace

void SetAfterWriteHook(AfterWriteHook hook) {
  g_afterWrite = std::move(hook);
}

void SetFileFaultHook(FileFaultHook hook) {
  g_fault = hook;
}

std::string FileContent::why() const {
  switch (error) {
    case 0:
      return "read";
    case ENOENT:
      return "is missing";
    case EISDIR:
      return "is a directory";
    case EINVAL:
      return "is not a regular file";
    case EFBIG:
      return "is larger than the limit";
    default:
      return std::string("cannot be read: ") + std::strerror(error);
  }
}

FileContent ReadFile(const std::string& path, std::size_t maxBytes) {
  maxBytes = std::min<std::size_t>(maxBytes, static_cast<std::size_t>(SSIZE_MAX) - 1);
  FileContent out;
  auto fail = [&out](int error) {
    out.bytes.clear();
    out.bytes.shrink_to_fit();
    out.error = error;
    return std::move(out);
  };
  // Not blocking: opening a pipe for reading would otherwise wait for a writer.
  const int fd = OpenRetrying(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return fail(errno);
  struct stat st {};
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    error = EINVAL;
  } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    error = EFBIG;
  }
  // One byte more than the size the file had: the read that fills it shows that it grew.
  if (error == 0) out.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t size = 0;
  while (error == 0) {
    if (size == out.bytes.size()) {
      if (size > maxBytes) {
        error = EFBIG;
        break;
      }
      out.bytes.resize(std::min(maxBytes + 1, std::max<std::size_t>(size * 2, 4096)));
    }
    if (Injected(FileStep::Read, path)) {
      error = errno;
      break;
    }
    const ssize_t n = ::read(fd, out.bytes.data() + size, out.bytes.size() - size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
    } else if (n == 0) {
      break;
    } else {
      size += static_cast<std::size_t>(n);
    }
  }
  CloseOnce(fd);
  if (error == EFBIG)
    Log::Error("file " + path + " is larger than " + std::to_string(maxBytes) + " bytes: not read");
  if (error != 0) return fail(error);
  out.bytes.resize(size);
  return out;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                       std::size_t maxBytes) {
  FileContent content = ReadFile(path, maxBytes);
  if (!content.ok()) return std::nullopt;
  return std::move(content.bytes);
}

std::optional<std::string> ReadFileText(const std::string& path, std::size_t maxBytes) {
  FileContent content = ReadFile(path, maxBytes);
  if (!content.ok()) return std::nullopt;
  return std::string(content.bytes.begin(), content.bytes.end());
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileKind KindOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISREG(st.st_mode)) return FileKind::Regular;
    return S_ISDIR(st.st_mode) ? FileKind::Directory : FileKind::Other;
  }
  const int error = errno;
  if ((error == ENOENT || error == ELOOP) && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    return FileKind::DanglingLink;
  return error == ENOENT || error == ENOTDIR ? FileKind::Missing : FileKind::Other;
}

bool NameTaken(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool SyncFolderOf(const std::string& path) {
#ifdef __EMSCRIPTEN__
  // The browser's file system lives in memory; the after-write hook persists it.
  (void)path;
  return true;
#else
  const std::string folder = FolderOf(path);
  const int fd = OpenRetrying(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = SyncRetrying(fd, folder);
  // Some file systems cannot flush a folder at all; the rename is then as safe as it gets.
  if (!ok && errno == EINVAL) ok = true;
  CloseOnce(fd);
  return ok;
#endif
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size) {
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    temp = TemporaryName(path);
    // Exclusive and not following a link: a name planted beside the file is never written
    // through, it only costs another name.
    fd = OpenRetrying(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = WriteAll(fd, temp, data, size) && SyncRetrying(fd, temp);
  ok = CloseOnce(fd) && ok;
  if (ok && Injected(FileStep::Rename, temp)) ok = false;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return false;
  }
  if (!SyncFolderOf(path)) Log::Error("could not flush the folder of " + path);
  if (g_afterWrite) g_afterWrite(path);
  return true;
}

bool LinkReplacing(const std::string& existing, const std::string& to) {
  std::string temp;
  bool linked = false;
  for (int attempt = 0; attempt < kNameAttempts && !linked; ++attempt) {
    temp = TemporaryName(to);
    linked = ::link(existing.c_str(), temp.c_str()) == 0;
    if (!linked && errno != EEXIST) return false;
  }
  if (!linked) return false;
  if (Injected(FileStep::Rename, temp) || ::rename(temp.c_str(), to.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return false;
  }
  if (!SyncFolderOf(to)) Log::Error("could not flush the folder of " + to);
  return true;
}

bool MoveToFreeName(const std::string& from, const std::string& to) {
  if (NameTaken(to)) {
    errno = EEXIST;
    return false;
  }
  if (Injected(FileStep::Rename, from) || ::rename(from.c_str(), to.c_str()) != 0) return false;
  if (!SyncFolderOf(to)) Log::Error("could not flush the folder of " + to);
  return true;
}

int RemoveLeftoverTemporaries(const std::string& folder) {
  namespace fs = std::filesystem;
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!LooksLikeOurTemporary(name)) continue;
    const std::string pid = name.substr(name.rfind(".tmp.") + 5);
    const long owner = std::strtol(pid.c_str(), nullptr, 10);
    // A writer that is still alive (a tool, say) keeps its file.
    if (owner > 0 && (::kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

bool MakeDirectories(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

}  // namespace platform
