#pragma once
// One running game per data folder: two copies saving into one folder would each replace the
// other's records. The lock is an flock on a file in the folder, held for the program's life and
// released by the system however the program ends.
#include <string>

namespace platform {

class FolderLock {
 public:
  enum class State {
    Held,      // this program owns the folder
    Busy,      // another running program holds the lock
    Unlocked,  // the lock file cannot be made or the file system has no locks: run anyway
  };

  // Takes the lock on `lockFile` (created when missing) without waiting.
  explicit FolderLock(const std::string& lockFile);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Unlocked;
};

}  // namespace platform
