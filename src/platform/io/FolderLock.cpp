/*
 * Opens or creates the lock file and puts an exclusive flock on it; the descriptor then stays open
 * as long as the object, because closing it gives the lock up. The file itself is left on disk.
 */
#include "platform/io/FolderLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

namespace platform {

FolderLock::FolderLock(const std::string& lockFile) {
#ifdef __EMSCRIPTEN__
  // A browser page has its own storage and no second process to share it with.
  (void)lockFile;
#else
  do {
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    Log::Error("cannot open the lock file " + lockFile + ": " + std::strerror(errno) +
               "; running without it");
    return;
  }
  int result = 0;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = State::Held;
    return;
  }
  // Saved first because close may change errno. EWOULDBLOCK means the lock is held elsewhere; any
  // other error leaves state_ at its initial Unlocked.
  const int error = errno;
  ::close(fd_);
  fd_ = -1;
  if (error == EWOULDBLOCK) {
    state_ = State::Busy;
    return;
  }
  Log::Error("cannot lock " + lockFile + ": " + std::strerror(error) + "; running without it");
#endif
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
