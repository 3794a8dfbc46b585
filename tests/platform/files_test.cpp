// The file layer under disk errors and odd files: reads that fail instead of throwing, writes
// that leave nothing behind and never write through a planted link.
#include "platform/io/Files.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {
namespace fs = std::filesystem;
using platform::FileStep;

// What the fault hook does: fail one step on the paths that start with a prefix.
struct Fault {
  // Tests read a step's place from its number in the trace, and the hook compares it for equality,
  // so a fault hits one kind of step at a time.
  FileStep step = FileStep::Open;
  // Matched with starts_with, so "save.tmp" also covers the longer names that go on with a process
  // id and a counter.
  std::string prefix;
  // An errno value; 0 lets the step go on, so a default Fault fails nothing.
  int error = 0;
};
Fault g_fault;
std::vector<std::pair<FileStep, std::string>> g_steps;

// The step is recorded before the fault is looked at, so failed steps are in g_steps too. The
// answer is the errno the step is to fail with, or 0 to let it run.
int FailWhenAsked(FileStep step, const std::string& path) {
  g_steps.emplace_back(step, path);
  return step == g_fault.step && path.starts_with(g_fault.prefix) ? g_fault.error : 0;
}

// Counts the entries of /proc/self/fd except "." and "..". The descriptor that opendir itself
// holds is counted as well, so only the difference between two calls means something. Answers -1
// if the folder cannot be opened.
int OpenDescriptors() {
  int count = 0;
  DIR* d = ::opendir("/proc/self/fd");
  if (!d) return -1;
  while (const dirent* e = ::readdir(d)) count += e->d_name[0] != '.';
  ::closedir(d);
  return count;
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "brivolan-files-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, which is why the pattern is a mutable
    // string and dir_ is set only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The fault and the recorded steps are globals that outlive a fixture; without this a test
    // would start with those of the one before.
    g_fault = {};
    g_steps.clear();
  }
  void TearDown() override {
    // A failed ASSERT leaves a test before its own reset of the hook, so it is taken out here as
    // well.
    platform::SetFileFaultHook(nullptr);
    std::error_code ec;
    // The error_code form keeps a failed clean-up from throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Every name in the folder, links and all.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  }
  // Sets the fault first and installs the hook second. Whatever a test has to write undisturbed
  // must be written before this call.
  static void Fail(FileStep step, const std::string& prefix, int error) {
    g_fault = {step, prefix, error};
    platform::SetFileFaultHook(FailWhenAsked);
  }

  fs::path dir_;
};

// Each case puts something odd at a path, then reads it through ReadFile, ReadFileBytes and
// ReadFileText, which must agree on whether it worked. On failure the bytes must be empty, not a
// part of the file.
TEST_F(FilesTest, AReadThatCannotWorkAnswersWhyAndNeverThrows) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    // Inclusive: three bytes pass a limit of 3, and four bytes fail it with EFBIG.
    std::size_t limit;
    // 0 marks a case that must succeed, and such a case has to yield exactly "abc".
    int error;
    const char* why;
  };
  auto write = [](const std::string& text) {
    // The text is captured by value because the returned function runs long after the argument of
    // write is gone.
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
         // Set after the write, so the file is really there and whole, and only reading it fails.
         Fail(FileStep::Read, p, EIO);
       },
       100, EIO, "cannot be read: Input/output error"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh name for each case, since mkfifo and create_symlink fail on a name that an earlier
    // case has taken.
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
    // The 3 in the message is the limit of the oversized case. The first case has the same limit
    // but fits, so it must not log this.
    EXPECT_EQ(log.Contains("is larger than 3 bytes: not read"), c.error == EFBIG);
    platform::SetFileFaultHook(nullptr);
  }
}

TEST_F(FilesTest, AFileLargerThanItsFirstReadIsStillReadWhole) {
  // Past the first chunk the reader grows its buffer; the bytes come out in order.
  std::string text;
  // The letters repeat every 26 bytes, so a chunk that is lost, doubled or out of place changes
  // the text unless it is shifted by a multiple of 26.
  for (int i = 0; i < 20000; ++i) text += static_cast<char>('a' + i % 26);
  ASSERT_TRUE(platform::WriteFileAtomic(Path("big"), text));
  EXPECT_EQ(platform::ReadFileText(Path("big"), text.size()), text);
  // One byte too few in the limit gives no text at all, rather than the text cut short.
  EXPECT_FALSE(platform::ReadFileText(Path("big"), text.size() - 1));
}

TEST_F(FilesTest, AFailedWriteClosesItsFileAndLeavesOnlyTheOldOne) {
  for (FileStep step : {FileStep::Write, FileStep::Sync, FileStep::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    const std::string path = Path("save");
    ASSERT_TRUE(platform::WriteFileAtomic(path, "old"));
    // The prefix fits the temporary file but not "save" itself, so the fault lands on the new data
    // while the old file stays readable.
    Fail(step, path + ".tmp", EIO);
    const int before = OpenDescriptors();
    // With a hundred failures, one descriptor left open by each would put the count off by a
    // hundred.
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(platform::WriteFileAtomic(path, "new"));
    EXPECT_EQ(OpenDescriptors(), before);
    // The hook has to go before the next round, whose first write of "old" must succeed.
    platform::SetFileFaultHook(nullptr);
    EXPECT_EQ(Names(), std::set<std::string>{"save"});
    EXPECT_EQ(platform::ReadFileText(path, 100), "old");
  }
}

TEST_F(FilesTest, EveryRenameIsFollowedByFlushingTheFolder) {
  platform::SetFileFaultHook(FailWhenAsked);  // fails nothing: records the steps
  ASSERT_TRUE(platform::WriteFileAtomic(Path("save"), "one"));
  ASSERT_TRUE(platform::LinkReplacing(Path("save"), Path("save.bak")));
  ASSERT_TRUE(platform::MoveToFreeName(Path("save.bak"), Path("save.old")));
  std::vector<std::size_t> renames;
  for (std::size_t i = 0; i < g_steps.size(); ++i)
    if (g_steps[i].first == FileStep::Rename) renames.push_back(i);
  // One rename each for the write, the replacing link and the move.
  ASSERT_EQ(renames.size(), 3u);
  for (std::size_t i : renames) {
    ASSERT_LT(i + 2, g_steps.size());
    EXPECT_EQ(g_steps[i + 1], std::make_pair(FileStep::Open, dir_.string()));
    // A rename changes the folder, not the file, so the folder must be synced for the new name to
    // survive a power cut.
    EXPECT_EQ(g_steps[i + 2], std::make_pair(FileStep::Sync, dir_.string()));
  }
  // The temporary file itself is flushed before its rename.
  EXPECT_EQ(g_steps[renames[0] - 1].first, FileStep::Sync);
  // The same path in both steps shows that the file flushed is the one then renamed.
  EXPECT_EQ(g_steps[renames[0] - 1].second, g_steps[renames[0]].second);
}

// A link planted where a temporary file is made would have the write land in its target.
std::string g_plantTarget;
// How many more links to plant; at 0 the hook leaves the writer alone.
int g_plants = 0;
// Runs before the file is opened and takes the very name the writer has just picked. It answers 0,
// so the open is really tried and meets the link. The dot after ".tmp" keeps the plain "save.tmp"
// and the opening of the folder out of it.
int PlantALink(FileStep step, const std::string& path) {
  if (step == FileStep::Open && path.find(".tmp.") != std::string::npos && g_plants > 0) {
    --g_plants;
    fs::create_symlink(g_plantTarget, path);
  }
  return 0;
}

TEST_F(FilesTest, APlantedLinkIsNeverWrittenThrough) {
  const std::string victim = Path("victim");
  ASSERT_TRUE(platform::WriteFileAtomic(victim, "precious"));
  const std::string path = Path("save");
  // The name every earlier version used, and the very name the writer picks next.
  fs::create_symlink(victim, path + ".tmp");
  g_plantTarget = victim;
  g_plants = 3;
  platform::SetFileFaultHook(PlantALink);
  // The first three names are taken by links as they are picked, so the write can only succeed
  // under a later one.
  ASSERT_TRUE(platform::WriteFileAtomic(path, "record"));
  platform::SetFileFaultHook(nullptr);
  EXPECT_EQ(g_plants, 0);
  EXPECT_EQ(platform::ReadFileText(victim, 100), "precious");
  EXPECT_EQ(platform::ReadFileText(path, 100), "record");
  int links = 0;
  for (const auto& e : fs::directory_iterator(dir_)) {
    if (!e.is_symlink()) continue;
    ++links;
    EXPECT_EQ(fs::read_symlink(e.path()), victim);  // left as they were
  }
  // Three planted by the hook and the one made at "save.tmp" above.
  EXPECT_EQ(links, 4);
}

TEST_F(FilesTest, TwoWritersNeverShareATemporaryName) {
  // Each write makes its temporary file under a name of its own, and in this folder.
  platform::SetFileFaultHook(FailWhenAsked);
  ASSERT_TRUE(platform::WriteFileAtomic(Path("save"), "a"));
  ASSERT_TRUE(platform::WriteFileAtomic(Path("save"), "b"));
  std::vector<std::string> temporaries;
  // The folder is opened too, to flush it after the rename; leaving it out keeps one entry for
  // each write.
  for (const auto& [step, path] : g_steps)
    if (step == FileStep::Open && path != dir_.string()) temporaries.push_back(path);
  ASSERT_EQ(temporaries.size(), 2u);
  EXPECT_NE(temporaries[0], temporaries[1]);
  for (const std::string& t : temporaries) {
    // The process id keeps two processes apart, and what follows it keeps apart the writes of one
    // process.
    EXPECT_TRUE(t.starts_with(Path("save") + ".tmp." + std::to_string(::getpid()) + ".")) << t;
  }
}

TEST_F(FilesTest, MovingNeverReplacesAndWorksForWhatIsNoFile) {
  fs::create_directory(Path("dir"));
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
  fs::create_symlink(Path("nowhere"), Path("link"));
  ASSERT_TRUE(platform::WriteFileAtomic(Path("taken"), "keep"));
  for (const char* name : {"dir", "pipe", "link"}) {
    SCOPED_TRACE(name);
    // The refused move comes first: the second move from the same name then shows that the refusal
    // left the source in place.
    EXPECT_FALSE(platform::MoveToFreeName(Path(name), Path("taken")));
    EXPECT_TRUE(platform::MoveToFreeName(Path(name), Path(name) + ".moved"));
  }
  EXPECT_EQ(platform::ReadFileText(Path("taken"), 100), "keep");
  EXPECT_EQ(platform::KindOf(Path("dir.moved")), platform::FileKind::Directory);
  EXPECT_EQ(platform::KindOf(Path("pipe.moved")), platform::FileKind::Other);
  // The link itself was moved, not followed: its target was never there.
  EXPECT_EQ(platform::KindOf(Path("link.moved")), platform::FileKind::DanglingLink);
  EXPECT_EQ(Names(), (std::set<std::string>{"dir.moved", "pipe.moved", "link.moved", "taken"}));
}

TEST_F(FilesTest, LeftoverTemporariesOfGoneWritersAreRemoved) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // _exit keeps the child from running the test program's exit handlers and flushing buffers
  // copied from the parent.
  if (child == 0) ::_exit(0);
  // An ended child keeps its process id until it is waited for, so only after this does the number
  // belong to no process.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string gone = std::to_string(child), alive = std::to_string(::getpid());
  ASSERT_TRUE(platform::WriteFileAtomic(Path("victim"), "precious"));
  // Only the first two are leftovers. The others stay: one has a living writer, one has no process
  // id, one has "x" in its place, and one lacks the final counter.
  for (const std::string& name :
       {"save.tmp." + gone + ".0", "settings.ini.tmp." + gone + ".12", "save.tmp." + alive + ".3",
        std::string("save.tmp"), std::string("save.tmp.x.1"), "save.tmp." + gone})
    ASSERT_TRUE(platform::WriteFileAtomic(Path(name), "t"));
  fs::create_symlink(Path("victim"), Path("save.bak.tmp." + gone + ".4"));
  // The two files and the link. Removing the link must not touch the file it points to.
  EXPECT_EQ(platform::RemoveLeftoverTemporaries(dir_.string()), 3);
  EXPECT_EQ(Names(), (std::set<std::string>{"victim", "save.tmp." + alive + ".3", "save.tmp",
                                            "save.tmp.x.1", "save.tmp." + gone}));
  EXPECT_EQ(platform::ReadFileText(Path("victim"), 100), "precious");
}

}  // namespace
