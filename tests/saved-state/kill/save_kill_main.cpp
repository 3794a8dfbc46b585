// Kills a child process at random moments while it saves over and over, then checks that the
// save file (and its backup) still decode and never go back in time.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "saved-state/Nrbf.h"
#include "saved-state/SaveFile.h"
#include "saved-state/SaveRecord.h"

namespace {

// Each record differs in size as well as content, so torn writes would show.
void Fill(SaveRecord& v, std::int32_t n) {
  // The coins double as a sequence number, which is how the parent tells older records from newer.
  // The list lengths cycle separately: n = 18 gives one text and three numbers, n = 85 leaves both
  // lists empty.
  v.coins = n;
  v.decoys[0].assign(static_cast<std::size_t>(n % 17), "слог" + std::to_string(n));
  v.solvedWords[1].assign(static_cast<std::size_t>(n % 5), n);
}

// Returns nothing both for an unreadable file and for one that doesn't decode; `why` tells them
// apart.
std::optional<StoredRecord> DecodeFile(const std::string& path, std::string& why) {
  auto bytes = platform::ReadFileBytes(path);
  if (!bytes) {
    why = "missing";
    return std::nullopt;
  }
  return nrbf::Decode(*bytes, &why);
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brivolan-kill-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  platform::Application::SetPersistentDataPath(pattern);
  const std::string path = SaveFile::SavePath();

  SaveRecord first;
  Fill(first, 1);
  // Saved before the first fork, so a child killed before it saves anything still leaves a file to
  // check.
  first.Save();

  std::mt19937 random(std::random_device{}());
  std::int32_t last = 1;
  int rounds = 0, failures = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (rounds < 300 && std::chrono::steady_clock::now() < deadline) {
    const std::int32_t base = last;
    const pid_t child = ::fork();
    if (child < 0) return 1;
    if (child == 0) {
      SaveRecord v;
      // Has no exit: the child leaves this loop only by being killed, so it never reaches the
      // parent's checks below.
      for (std::int32_t n = base + 1;; ++n) {
        Fill(v, n);
        v.Save();
      }
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ++rounds;

    std::string why;
    // The child has been waited for by now, so nothing is writing while the file is read.
    auto d = DecodeFile(path, why);
    if (!d) {
      std::printf("round %d: save file does not decode: %s\n", rounds, why.c_str());
      ++failures;
      // Leaves `last` alone, so the next child carries on from the last record that could be read.
      continue;
    }
    // An equal number is fine: the child may have died before finishing a single save.
    if (d->coins < last) {
      std::printf("round %d: record went back from %d to %d\n", rounds, last, d->coins);
      ++failures;
    }
    last = d->coins;
    // A backup need not exist yet, but one that does must decode.
    if (platform::FileExists(SaveFile::BackupPath()) && !DecodeFile(SaveFile::BackupPath(), why)) {
      std::printf("round %d: backup does not decode: %s\n", rounds, why.c_str());
      ++failures;
    }
  }
  // Numbering began at 1 with the parent's own save, hence the minus one.
  std::printf("%d kills, %d records written, %d damaged\n", rounds, last - 1, failures);
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  // A run without a single round has proved nothing and counts as a failure.
  return failures == 0 && rounds > 0 ? 0 : 1;
}
