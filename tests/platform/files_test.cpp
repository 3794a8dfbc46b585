// The file layer under disk errors and odd files: reads that fail instead of throwing.
#include "platform/io/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {
namespace fs = std::filesystem;
using platform::FileStep;

// What the fault hook does: fail one step on the paths that start with a prefix.
struct Fault {
  FileStep step = FileStep::Open;
  std::string prefix;
  int error = 0;
};
Fault g_fault;
std::vector<std::pair<FileStep, std::string>> g_steps;

int FailWhenAsked(FileStep step, const std::string& path) {
  g_steps.emplace_back(step, path);
  return step == g_fault.step && path.starts_with(g_fault.prefix) ? g_fault.error : 0;
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "brivolan-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    g_fault = {};
    g_steps.clear();
  }
  void TearDown() override {
    platform::SetFileFaultHook(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static void Fail(FileStep step, const std::string& prefix, int error) {
    g_fault = {step, prefix, error};
    platform::SetFileFaultHook(FailWhenAsked);
  }

  fs::path dir_;
};

TEST_F(FilesTest, AReadThatCannotWorkAnswersWhyAndNeverThrows) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    std::size_t limit;
    int error;
    const char* why;
  };
  auto write = [](const std::string& text) {
    return [text](const std::string& p) { ASSERT_TRUE(platform::WriteFileAtomic(p, text)); };
  };
  const Case cases[] = {
      {"a file as long as the limit", write("abc"), 3, 0, "read"},
      {"a missing file", [](const std::string&) {}, 100, ENOENT, "is missing"},
      {"a directory", [](const std::string& p) { fs::create_directory(p); }, 100, EISDIR,
       "is a directory"},
      // Opening a pipe for reading waits for a writer unless the reader takes care.
      {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, 100, EINVAL,
       "is not a regular file"},
      {"a link to nothing", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }, 100,
       ENOENT, "is missing"},
      {"a file over the limit", write("abcd"), 3, EFBIG, "is larger than the limit"},
      {"a bad sector",
       [](const std::string& p) {
         ASSERT_TRUE(platform::WriteFileAtomic(p, "abc"));
         Fail(FileStep::Read, p, EIO);
       },
       100, EIO, "cannot be read: Input/output error"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Path("file" + std::to_string(n++));
    c.make(path);
    platform::LogCapture log;
    const platform::FileContent content = platform::ReadFile(path, c.limit);
    EXPECT_EQ(content.error, c.error);
    EXPECT_EQ(content.why(), c.why);
    EXPECT_EQ(content.ok(), c.error == 0);
    const std::vector<std::uint8_t> abc = {'a', 'b', 'c'};
    EXPECT_EQ(content.bytes, c.error == 0 ? abc : std::vector<std::uint8_t>());
    EXPECT_EQ(platform::ReadFileBytes(path, c.limit).has_value(), c.error == 0);
    EXPECT_EQ(platform::ReadFileText(path, c.limit).has_value(), c.error == 0);
    EXPECT_EQ(log.Contains("is larger than 3 bytes: not read"), c.error == EFBIG);
    platform::SetFileFaultHook(nullptr);
  }
}

TEST_F(FilesTest, AFileLargerThanItsFirstReadIsStillReadWhole) {
  // Past the first chunk the reader grows its buffer; the bytes come out in order.
  std::string text;
  for (int i = 0; i < 20000; ++i) text += static_cast<char>('a' + i % 26);
  ASSERT_TRUE(platform::WriteFileAtomic(Path("big"), text));
  EXPECT_EQ(platform::ReadFileText(Path("big"), text.size()), text);
  EXPECT_FALSE(platform::ReadFileText(Path("big"), text.size() - 1));
}

}  // namespace
