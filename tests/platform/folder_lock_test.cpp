// The data folder's lock: one holder at a time, in this process or another, and free again
// once its holder is gone.
#include "platform/io/FolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;
using State = platform::FolderLock::State;

class FolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "brivolan-lock-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string LockFile() const { return (dir_ / "brivolan.lock").string(); }
  // What a lock taken in another process finds: its state as the exit status.
  int StateInAnotherProcess() const {
    const pid_t child = ::fork();
    if (child == 0) {
      platform::FolderLock lock(LockFile());
      ::_exit(static_cast<int>(lock.state()));
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  fs::path dir_;
};

TEST_F(FolderLockTest, OneHolderAtATimeUntilItGoes) {
  EXPECT_EQ(StateInAnotherProcess(), static_cast<int>(State::Held));  // free at first
  {
    platform::FolderLock first(LockFile());
    EXPECT_EQ(first.state(), State::Held);
    platform::FolderLock second(LockFile());
    EXPECT_EQ(second.state(), State::Busy);
    EXPECT_EQ(StateInAnotherProcess(), static_cast<int>(State::Busy));
  }
  platform::FolderLock again(LockFile());
  EXPECT_EQ(again.state(), State::Held);
}

TEST_F(FolderLockTest, ALinkAtTheLockFilesNameIsNotFollowed) {
  const std::string target = (dir_ / "elsewhere").string();
  fs::create_symlink(target, LockFile());
  platform::FolderLock lock(LockFile());
  EXPECT_EQ(lock.state(), State::Unlocked);  // the game runs, unlocked, and says so
  EXPECT_FALSE(fs::exists(target));
}

}  // namespace
