// The hooks a backend installs into file writing and address opening.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/Application.h"
#include "platform/io/Files.h"

namespace {
namespace fs = std::filesystem;

class AfterWriteHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brivolan-hook-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The hook holds this fixture's address, so it must be cleared in TearDown before the fixture
    // is destroyed.
    platform::SetAfterWriteHook([this](const std::string& path) { written_.push_back(path); });
  }
  void TearDown() override {
    platform::SetAfterWriteHook(nullptr);
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::vector<std::string> written_;
};

TEST_F(AfterWriteHookTest, RunsOnceWithThePathAfterTheFileIsInPlace) {
  const std::string path = (dir_ / "save.bin").string();
  bool presentWhenCalled = false;
  // Takes the place of the hook from SetUp rather than joining it: both record the path, yet
  // exactly one entry is expected below.
  platform::SetAfterWriteHook([&](const std::string& p) {
    written_.push_back(p);
    // Reading the file from inside the hook shows that the final name already holds the new bytes
    // when the hook runs.
    presentWhenCalled = platform::ReadFileText(p) == "abc";
  });
  ASSERT_TRUE(platform::WriteFileAtomic(path, "abc"));
  EXPECT_EQ(written_, std::vector<std::string>{path});
  EXPECT_TRUE(presentWhenCalled);
}

TEST_F(AfterWriteHookTest, FailedWriteDoesNotRunIt) {
  // The folder "missing" does not exist and the write does not create it, so it fails before
  // anything is in place.
  EXPECT_FALSE(platform::WriteFileAtomic((dir_ / "missing" / "save.bin").string(), "abc"));
  EXPECT_TRUE(written_.empty());
}

TEST_F(AfterWriteHookTest, ClearedHookIsNotCalled) {
  platform::SetAfterWriteHook(nullptr);
  EXPECT_TRUE(platform::WriteFileAtomic((dir_ / "a").string(), "x"));
  EXPECT_TRUE(written_.empty());
}

TEST(URLOpener, ReceivesWebAddressesOnlyWhenNotHeadless) {
  std::vector<std::string> opened;
  platform::Application::SetURLOpener([&](const std::string& url) { opened.push_back(url); });
  platform::Application::SetHeadless(false);
  platform::Application::OpenURL("https://example.org/store/apps/details?id=x");
  platform::Application::OpenURL("mailto:maker@example.org");
  // From here on an address is still kept for lastOpenedURL but no longer handed to the opener.
  platform::Application::SetHeadless(true);
  platform::Application::OpenURL("http://example.org/");
  // The opener refers to the local vector and the headless flag is shared, so both are put back
  // before the test ends.
  platform::Application::SetURLOpener(nullptr);
  platform::Application::SetHeadless(false);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store/apps/details?id=x"});
  EXPECT_EQ(platform::Application::lastOpenedURL(), "http://example.org/");
}

}  // namespace
