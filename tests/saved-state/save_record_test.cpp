// The record's operations through the real save file, and the file's safety: backup, damage.
#include "saved-state/SaveRecord.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>

#include "SaveTestSupport.h"
#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "saved-state/Nrbf.h"
#include "saved-state/SaveFile.h"
#include "tools/SaveBindings.h"

namespace {

class SaveFileTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each starts with its own data folder and no
  // save file in it.
  savetest::TempDataDir dir;

  // Puts bytes in place without SaveFile, so nothing is rotated into the backup or corrected on
  // the way. A failed ASSERT leaves only this helper, not the test that called it.
  static void WriteRaw(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(platform::WriteFileAtomic(path, bytes.data(), bytes.size()));
  }
  // Reads the record back through Load, with its fallback to the backup and its range checks.
  // Without a readable record Load keeps what is in memory, so the -999 would show up.
  static SaveRecord Saved() {
    SaveRecord v;
    v.coins = -999;  // a value no file holds: proves it was replaced
    v.Load();
    return v;
  }
};

TEST_F(SaveFileTest, PathIsTheDataFolderPlusTheFileName) {
  EXPECT_EQ(SaveFile::SavePath(), dir.path() + "/brivolan.kelmorgame");
}

TEST_F(SaveFileTest, FreshRecordRoundTripsThroughTheFile) {
  SaveRecord fresh;
  fresh.Save();
  auto loaded = SaveFile::Read();
  ASSERT_TRUE(loaded);
  // The conversion to StoredRecord leaves just the stored fields to compare.
  EXPECT_EQ(*loaded, StoredRecord(SaveRecord()));
  EXPECT_EQ(loaded->coins, 180);
  EXPECT_EQ(loaded->language, -1);
  EXPECT_TRUE(loaded->soundOn);
}

// Each coin operation first reads the count from the file: 50 + 10 gives 60, and then 50 - 20
// gives 30, not 40, because AddCoins did not save its result.
TEST_F(SaveFileTest, CoinOperationsStartFromTheSavedCount) {
  SaveRecord v;
  v.coins = 50;
  v.Save();
  v.coins = 1000;  // not written: lost at the next coin operation
  v.AddCoins(10);
  EXPECT_EQ(v.coins, 60);
  v.coins = 1000;
  v.SpendCoins(20);
  EXPECT_EQ(v.coins, 30);
  EXPECT_EQ(Saved().coins, 50);  // none of them writes
}

TEST_F(SaveFileTest, LoadCoinsTextRefreshesOnlyCoins) {
  SaveRecord writer;
  writer.coins = 77;
  writer.language = 3;
  writer.Save();
  SaveRecord v;
  v.Load();
  v.language = 5;
  v.solvedWords[1] = {2};
  v.coins = 1;
  // The file holds 77 coins and language 3. Only the coins are taken over; the unsaved language 5
  // and the solved word in memory stay.
  EXPECT_EQ(v.LoadCoinsText(), "77");
  EXPECT_EQ(v.coins, 77);
  EXPECT_EQ(v.language, 5);
  EXPECT_EQ(v.solvedWords[1], std::vector<std::int32_t>{2});
}

// Both operations load, change one language and save. Finishing a word set moves the next set from
// 2 to 3 and leaves 5 levels; finishing a level puts the set back from 4 to 0 and raises the
// levels to 6. Either way the five lists of that language are emptied, as they belong to the board
// just finished.
TEST_F(SaveFileTest, FinishingAWordSetOrALevelChangesOneLanguageOnly) {
  struct Case {
    bool levelDone;
    int nextBefore, nextAfter, levelsAfter;
  };
  for (const Case c : {Case{false, 2, 3, 5}, Case{true, 4, 0, 6}}) {
    SaveRecord v;
    for (int L = 0; L < 7; ++L) {
      v.completedLevels[L] = 5;
      v.wordSet[L] = c.nextBefore;
      v.smallHintWords[L] = {1};
      v.solvedWords[L] = {0, 1};
      v.revealedWords[L] = {1};
      v.smallHintReach[L] = {2};
      v.decoys[L] = {"ка"};
    }
    v.Save();
    // Never loaded by the test, so the values checked afterwards can only come from the file.
    SaveRecord other;  // the in-memory copy is replaced by the saved one first
    if (c.levelDone) {
      other.FinishLevel(2);
    } else {
      other.FinishWordSet(2);
    }
    const SaveRecord after = Saved();
    for (int L = 0; L < 7; ++L) {
      // Every slot starts out the same, so a change that reached a neighbouring language shows in
      // the loop.
      const bool hit = L == 2;
      EXPECT_EQ(after.wordSet[L], hit ? c.nextAfter : c.nextBefore) << L;
      EXPECT_EQ(after.completedLevels[L], hit ? c.levelsAfter : 5) << L;
      EXPECT_EQ(after.smallHintWords[L].empty(), hit);
      EXPECT_EQ(after.solvedWords[L].empty(), hit);
      EXPECT_EQ(after.revealedWords[L].empty(), hit);
      EXPECT_EQ(after.smallHintReach[L].empty(), hit);
      EXPECT_EQ(after.decoys[L].empty(), hit);
    }
  }
}

TEST_F(SaveFileTest, FinishingIgnoresALanguageThatDoesNotExist) {
  SaveRecord v;
  v.Save();
  platform::LogCapture log;
  // 7 is one past the last slot and -1 stands for no language. Both calls log the same message,
  // even the one for a level, and the saved word sets remain all zero.
  v.FinishWordSet(7);
  v.FinishLevel(-1);
  EXPECT_EQ(log.Count("ending a word set: no language"), 2);
  EXPECT_EQ(Saved().wordSet, SaveRecord::IntSlots{});
}

TEST_F(SaveFileTest, WithoutARecordLoadingKeepsTheInMemoryValues) {
  platform::LogCapture log;
  SaveRecord v;
  v.coins = 40;
  v.language = 4;
  // With no file and no backup there is nothing to take over. The coin operations then go on from
  // the count in memory: 40 + 5 gives 45.
  v.Load();
  EXPECT_EQ(v.coins, 40);
  EXPECT_EQ(v.language, 4);
  v.AddCoins(5);
  EXPECT_EQ(v.coins, 45);
  EXPECT_EQ(v.LoadCoinsText(), "45");
  EXPECT_TRUE(log.Contains("файл сохранений не найден"));
  EXPECT_FALSE(platform::FileExists(SaveFile::SavePath()));  // loading never writes
}

TEST_F(SaveFileTest, WriteFailureIsLoggedAndLeavesTheRecordAlone) {
  // The data path is moved to a subfolder that is then removed, so the write has no folder to go
  // to.
  platform::Application::SetPersistentDataPath(dir.path() + "/gone");
  ::rmdir((dir.path() + "/gone").c_str());
  platform::LogCapture log;
  SaveRecord v;
  v.coins = 3;
  v.Save();
  EXPECT_TRUE(log.Contains("Филе сохранений не найден"));
  EXPECT_EQ(v.coins, 3);
}

TEST_F(SaveFileTest, DamagedFileFallsBackToTheBackupAndIsKeptAside) {
  SaveRecord v;
  v.coins = 10;
  v.Save();
  v.coins = 20;
  v.Save();  // the record with 10 coins is now the backup
  EXPECT_EQ(nrbf::Decode(*platform::ReadFileBytes(SaveFile::BackupPath()))->coins, 10);

  // These bytes do not decode as a record. Written past SaveFile, they replace the 20 coins while
  // the backup keeps its 10.
  const std::vector<std::uint8_t> garbage = {0, 1, 0, 0, 0, 0xff, 0xff};
  WriteRaw(SaveFile::SavePath(), garbage);
  {
    platform::LogCapture log;
    EXPECT_EQ(Saved().coins, 10);
    EXPECT_TRUE(log.Contains("is damaged"));
    EXPECT_TRUE(log.Contains("loaded the backup"));
  }
  // Loading writes nothing; the next save keeps the damaged file aside and the good backup.
  EXPECT_EQ(*platform::ReadFileBytes(SaveFile::SavePath()), garbage);
  v.coins = 30;
  v.Save();
  EXPECT_EQ(*platform::ReadFileBytes(SaveFile::DamagedPath()), garbage);
  // A damaged file must not be rotated into the backup, or the last good record would be lost with
  // this save.
  EXPECT_EQ(nrbf::Decode(*platform::ReadFileBytes(SaveFile::BackupPath()))->coins, 10);
  EXPECT_EQ(Saved().coins, 30);
}

TEST_F(SaveFileTest, DamagedFileWithoutBackupIsNoRecord) {
  WriteRaw(SaveFile::SavePath(), {0});
  platform::LogCapture log;
  // With no backup to fall back on, a damaged file counts as no record, and both facts are logged.
  EXPECT_FALSE(SaveFile::Read());
  EXPECT_TRUE(log.Contains("is damaged"));
  EXPECT_TRUE(log.Contains("файл сохранений не найден"));
}

// Load corrects what it reads. A language, tile size or word set out of range falls back to -1, 0
// and 0, negative counts become 0, and negative list entries are dropped. Word set 4 stays, as it
// is in range.
TEST_F(SaveFileTest, ValuesTheGameCannotUseAreBroughtIntoRange) {
  StoredRecord d;
  d.language = 9;
  d.tileSize = 5;
  d.coins = -3;
  d.completedLevels[1] = -2;
  d.wordSet[2] = 11;
  d.wordSet[3] = 4;
  d.solvedWords[0] = {1, -1, 2};
  // Words and reaches are filtered as pairs: -4 takes the reach 2 with it, and the reach -1 takes
  // the word 3, which leaves word 0 with reach 1.
  d.smallHintWords[0] = {0, -4, 3};
  d.smallHintReach[0] = {1, 2, -1};
  WriteRaw(SaveFile::SavePath(), nrbf::Encode(d));
  const SaveRecord v = Saved();
  EXPECT_EQ(v.language, -1);
  EXPECT_EQ(v.tileSize, 0);
  EXPECT_EQ(v.coins, 0);
  EXPECT_EQ(v.completedLevels[1], 0);
  EXPECT_EQ(v.wordSet[2], 0);
  EXPECT_EQ(v.wordSet[3], 4);
  EXPECT_EQ(v.solvedWords[0], (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(v.smallHintWords[0], std::vector<std::int32_t>{0});  // pairs stay aligned
  EXPECT_EQ(v.smallHintReach[0], std::vector<std::int32_t>{1});
  // LanguageSlot lets 0 to 6 through and turns everything else into -1, so its result has to be
  // checked before it is used as an index.
  for (int language : {-2, -1, 7, 100}) EXPECT_EQ(SaveRecord::LanguageSlot(language), -1);
  EXPECT_EQ(SaveRecord::LanguageSlot(6), 6);
}

// The lists of one language slot as written and as loaded.
struct BoundCase {
  const char* name;
  // The cases fill these fields by position, so a new field or another order changes the meaning
  // of every case.
  std::vector<std::int32_t> solved, revealed, small, reach;
  std::vector<std::string> decoys;
  std::vector<std::int32_t> wantSolved, wantRevealed, wantSmall, wantReach;
  std::vector<std::string> wantDecoys;
};

TEST_F(SaveFileTest, ListsAreBoundedByWhatABoardCanUse) {
  // Word indexes run from 0 to 8, and a repeat is dropped after its first place: 3, 9, 3, 8, 100,
  // 0 becomes 3, 8, 0. In the pairs, word 2 comes with reaches 0, 3 and 4 and keeps 4; word 9 is
  // out of range, and word 4 goes because its reach is -5. Decoys are measured in letters, not
  // bytes, so "ЁЖ" passes with four bytes while "ABC" does not, and at most 64 of them are kept.
  const std::vector<BoundCase> cases = {
      {"word_indexes_past_nine_and_repeats",
       {3, 9, 3, 8, 100, 0, INT32_MAX, 8},
       {2, 2, 2, 12},
       {},
       {},
       {},
       {3, 8, 0},
       {2},
       {},
       {},
       {}},
      // A repeated word keeps its first place and the reach the hints read for it: the last.
      {"small_hint_pairs",
       {},
       {},
       {2, 2, 9, 4, 2, 5},
       {0, 3, 1, -5, 4, 1},
       {},
       {},
       {},
       {2, 5},
       {4, 1},
       {}},
      // Unpaired words stay for the hints to read as "no reach"; a reach without a word goes.
      {"unpaired_small_hint_entries", {}, {}, {1, 1, 5, 5, 10}, {2}, {}, {}, {}, {1, 5}, {2}, {}},
      {"reach_without_word", {}, {}, {1}, {2, 7, 7}, {}, {}, {}, {1}, {2}, {}},
      {"million_repeats",
       std::vector<std::int32_t>(1000000, 4),
       std::vector<std::int32_t>(1000000, 5),
       std::vector<std::int32_t>(1000000, 6),
       std::vector<std::int32_t>(1000000, 7),
       {},
       {4},
       {5},
       {6},
       {7},
       {}},
      // A decoy is a slice of one or two letters; bytes that were not UTF-8 (read as U+FFFD)
      // make no slice.
      {"decoys_of_one_or_two_letters",
       {},
       {},
       {},
       {},
       {"A", "ÉT", "", "ABC", "\xff", "Ж\xef\xbf\xbd", "ЁЖ", std::string(300, 'Q'), "\xc3"},
       {},
       {},
       {},
       {},
       {"A", "ÉT", "ЁЖ"}},
      {"decoys_past_sixty_four",
       {},
       {},
       {},
       {},
       std::vector<std::string>(100000, "K"),
       {},
       {},
       {},
       {},
       std::vector<std::string>(64, "K")},
  };
  for (const BoundCase& c : cases) {
    StoredRecord d;
    d.solvedWords[3] = c.solved;
    d.revealedWords[3] = c.revealed;
    d.smallHintWords[3] = c.small;
    d.smallHintReach[3] = c.reach;
    d.decoys[3] = c.decoys;
    d.solvedWords[4] = {1};  // other slots are left alone
    d.decoys[4] = {"OK"};
    // Encoded and written directly, so the oversized lists reach Load as they are.
    WriteRaw(SaveFile::SavePath(), nrbf::Encode(d));
    const SaveRecord v = Saved();
    EXPECT_EQ(v.solvedWords[3], c.wantSolved) << c.name;
    EXPECT_EQ(v.revealedWords[3], c.wantRevealed) << c.name;
    EXPECT_EQ(v.smallHintWords[3], c.wantSmall) << c.name;
    EXPECT_EQ(v.smallHintReach[3], c.wantReach) << c.name;
    EXPECT_EQ(v.decoys[3], c.wantDecoys) << c.name;
    EXPECT_EQ(v.solvedWords[4], std::vector<std::int32_t>{1}) << c.name;
    EXPECT_EQ(v.decoys[4], std::vector<std::string>{"OK"}) << c.name;
  }
}

TEST_F(SaveFileTest, CoinSumsSaturate) {
  SaveRecord v;
  v.coins = 2147483600;
  v.Save();
  // The sum would be 2147484600, which is 953 more than an int32 can hold, so it stops at the
  // maximum instead of turning negative.
  v.AddCoins(1000);
  EXPECT_EQ(v.coins, 2147483647);
}

TEST_F(SaveFileTest, SaveBindingsWrapItsOwnRecord) {
  SaveRecord writer;
  writer.coins = 90;
  writer.Save();
  SaveBindings m;
  m.Load();
  EXPECT_EQ(m.CoinsText(), "90");
  // 90 + 15 changes the record in memory only; the file holds 90 until Save. SpendCoins then
  // starts from the saved 105 and leaves 5.
  m.AddCoins(15);
  EXPECT_EQ(m.save.coins, 105);
  EXPECT_EQ(Saved().coins, 90);
  m.Save();
  EXPECT_EQ(Saved().coins, 105);
  m.SpendCoins(100);
  EXPECT_EQ(m.save.coins, 5);
}

// A bad sector under one file: reading it fails with EIO, everything else works.
std::string g_badFile;
// A result of 0 lets the step go on; any other is the errno it fails with. Paths are compared by
// name, so a new file written under the bad name cannot be read either until the hook is removed.
int BadSector(platform::FileStep step, const std::string& path) {
  return step == platform::FileStep::Read && path == g_badFile ? EIO : 0;
}

class SaveFileFaults : public SaveFileTest {
 protected:
  // The hook outlives the fixture, and a failed ASSERT can leave a test before it removes the hook
  // itself. Without this, the tests that follow would run with the fault.
  void TearDown() override { platform::SetFileFaultHook(nullptr); }
  // A good backup with 10 coins, as two saves leave it.
  static void GoodBackup() {
    // The first save creates the file, and the second moves that record into the backup and writes
    // the same one again.
    SaveRecord v;
    v.coins = 10;
    ASSERT_TRUE(v.Save());
    ASSERT_TRUE(v.Save());
  }
  // Decodes one given file directly. Going through Load could hide a bad file behind the backup.
  // It returns -1 when the file cannot be read or decoded, a count these tests never store.
  static std::int32_t CoinsIn(const std::string& path) {
    auto bytes = platform::ReadFileBytes(path);
    auto record = bytes ? nrbf::Decode(*bytes) : std::nullopt;
    return record ? record->coins : -1;
  }
  // Names directly in the data folder, sorted by the set, so that a stray file fails an exact
  // comparison.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      names.insert(e.path().filename().string());
    return names;
  }
};

TEST_F(SaveFileFaults, ABadSectorUnderTheFileLoadsTheBackupAndKeepsTheFileAsItWas) {
  GoodBackup();
  const std::string path = SaveFile::SavePath();
  const std::vector<std::uint8_t> bytes = {0, 1, 0, 0, 0, 0xff, 0xff, 7};
  WriteRaw(path, bytes);
  g_badFile = path;
  platform::SetFileFaultHook(BadSector);
  {
    platform::LogCapture log;
    EXPECT_EQ(Saved().coins, 10);
    EXPECT_TRUE(log.Contains("cannot be read: Input/output error"));
    EXPECT_TRUE(log.Contains("loaded the backup"));
  }
  // The hook comes off because the test itself has to read the file to compare it.
  platform::SetFileFaultHook(nullptr);
  EXPECT_EQ(*platform::ReadFileBytes(path), bytes);

  // The next save keeps the unreadable file aside, whole, and does not touch the backup.
  platform::SetFileFaultHook(BadSector);
  SaveRecord v;
  v.coins = 20;
  ASSERT_TRUE(v.Save());
  platform::SetFileFaultHook(nullptr);
  EXPECT_EQ(*platform::ReadFileBytes(SaveFile::DamagedPath()), bytes);
  // Only a file that can be read as a good record may replace the backup; this one could not be
  // read, so the 10 coins stay.
  EXPECT_EQ(CoinsIn(SaveFile::BackupPath()), 10);
  EXPECT_EQ(CoinsIn(path), 20);
}

// Whatever stands at the save path, the backup must load and survive the next save, and the
// obstacle is moved away instead of deleted. Regular files end up under ".damaged", other things
// under ".aside"; for a missing file nothing is set aside, which is why the expected kind there is
// Missing.
TEST_F(SaveFileFaults, WhateverHasTheFilesNameTheBackupIsLoadedAndOutlivesTheNextSaves) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* keptAs;  // where the save moves it (after the file's name), or nothing
    platform::FileKind keptKind;
  };
  const Case cases[] = {
      {"missing", [](const std::string& p) { ::unlink(p.c_str()); }, ".aside",
       platform::FileKind::Missing},
      {"a directory",
       [](const std::string& p) {
         ::unlink(p.c_str());
         std::filesystem::create_directory(p);
       },
       ".aside", platform::FileKind::Directory},
      {"a pipe",
       [](const std::string& p) {
         ::unlink(p.c_str());
         ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
       },
       ".aside", platform::FileKind::Other},
      {"a link to nothing",
       [](const std::string& p) {
         ::unlink(p.c_str());
         // The target is never created, so the link points to nothing, and it still does after
         // being moved.
         std::filesystem::create_symlink(p + ".gone", p);
       },
       ".aside", platform::FileKind::DanglingLink},
      {"damaged",
       [](const std::string& p) {
         WriteRaw(p, {0, 1, 2});
       },
       ".damaged", platform::FileKind::Regular},
      {"on a bad sector",
       [](const std::string& p) {
         g_badFile = p;
         platform::SetFileFaultHook(BadSector);
       },
       ".damaged", platform::FileKind::Regular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new data folder in place of the fixture's, so leftovers of one cannot reach
    // the next. The path is asked for after that, since it follows the current folder.
    savetest::TempDataDir fresh;
    const std::string path = SaveFile::SavePath();
    GoodBackup();
    c.make(path);
    // The backup alone counts as a record, even when the file itself is missing.
    EXPECT_TRUE(SaveFile::HasRecord());
    EXPECT_EQ(Saved().coins, 10);

    SaveRecord v;
    v.coins = 20;
    ASSERT_TRUE(v.Save());
    // Has to come before the counts are read: the new file carries the name the fault is tied to.
    platform::SetFileFaultHook(nullptr);
    EXPECT_EQ(CoinsIn(SaveFile::BackupPath()), 10) << "the backup is kept";
    EXPECT_EQ(CoinsIn(path), 20);
    EXPECT_EQ(platform::KindOf(path + c.keptAs), c.keptKind);
    v.coins = 30;
    // The file now holds a good record with 20 coins, so this save does rotate it into the backup,
    // in place of the 10.
    ASSERT_TRUE(v.Save());
    EXPECT_EQ(CoinsIn(SaveFile::BackupPath()), 20);  // a good record is rotated as always
    EXPECT_EQ(Saved().coins, 30);
  }
}

TEST_F(SaveFileFaults, EachDamagedFileIsKeptAndTheLastFiveStay) {
  GoodBackup();
  SaveRecord v;
  auto damaged = [](int i) {
    // The third byte numbers the files, so that each can be told apart later.
    return std::vector<std::uint8_t>{0, 1, static_cast<std::uint8_t>(i)};
  };
  // Each round overwrites the good record of the round before, so no save finds one to rotate and
  // the backup keeps its 10 coins to the end.
  for (int i = 0; i < 7; ++i) {
    WriteRaw(SaveFile::SavePath(), damaged(i));
    ASSERT_TRUE(v.Save());
  }
  const std::string first = SaveFile::DamagedPath();
  for (int n = 0; n < SaveFile::kDamagedKept; ++n) {
    const std::string name = n == 0 ? first : first + "." + std::to_string(n);
    auto bytes = platform::ReadFileBytes(name);
    ASSERT_TRUE(bytes) << name;
    // The newest has no number and older ones count up: n = 0 holds file 6 and n = 4 holds file 2.
    // Files 0 and 1 have been dropped.
    EXPECT_EQ(*bytes, damaged(6 - n)) << name;  // the newest first
  }
  EXPECT_EQ(Names(),
            (std::set<std::string>{"brivolan.kelmorgame", "brivolan.kelmorgame.bak",
                                   "brivolan.kelmorgame.damaged", "brivolan.kelmorgame.damaged.1",
                                   "brivolan.kelmorgame.damaged.2", "brivolan.kelmorgame.damaged.3",
                                   "brivolan.kelmorgame.damaged.4"}));
  EXPECT_EQ(CoinsIn(SaveFile::BackupPath()), 10);
}

TEST_F(SaveFileFaults, LinksPlantedAtTheOldTemporaryNamesAreNotWrittenThrough) {
  const std::string victim = dir.path() + "/victim";
  WriteRaw(victim, {'o', 'k'});
  // Each link leads to the victim file, so a save that opened one of these names for writing would
  // change the victim's bytes.
  for (const std::string& name : {SaveFile::SavePath() + ".tmp", SaveFile::BackupPath() + ".tmp",
                                  SaveFile::DamagedPath() + ".tmp"})
    std::filesystem::create_symlink(victim, name);
  SaveRecord v;
  for (int i = 0; i < 3; ++i) {
    v.coins = i;
    ASSERT_TRUE(v.Save());
    WriteRaw(SaveFile::BackupPath() + ".x", {});  // a file beside them changes nothing
  }
  WriteRaw(SaveFile::SavePath(), {0});  // damaged: the next save moves it aside
  ASSERT_TRUE(v.Save());
  EXPECT_EQ(*platform::ReadFileBytes(victim), (std::vector<std::uint8_t>{'o', 'k'}));
  // The three rounds save 0, 1 and 2 coins, which leaves 1 in the backup. The last save finds a
  // damaged file, keeps that backup and writes 2 again.
  EXPECT_EQ(CoinsIn(SaveFile::BackupPath()), 1);
  EXPECT_EQ(Saved().coins, 2);
}

}  // namespace
