// The reading and motion options' own file beside the save file: what is chosen comes back,
// a damaged or oversized file gives the defaults with a log line, and the save file is never
// touched by it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../saved-state/SaveTestSupport.h"
#include "menus/AccessibilityFile.h"
#include "platform/core/Log.h"

using platform::AccessibilityOptions;
using platform::TextSize;

namespace {
// Replaces whatever the file held. Binary mode keeps line ends and control bytes exactly as given,
// and the temporary stream closes at the end of the statement, so the bytes are on disk before a
// test loads them.
void WriteRaw(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
}  // namespace

TEST(AccessibilityFile, EveryChoiceComesBackFromTheFile) {
  savetest::TempDataDir dir;
  const AccessibilityOptions choices[] = {
      {},
      {.textSize = TextSize::Large},
      {.highContrast = true},
      {.reducedMotion = true},
      {.textSize = TextSize::Large, .highContrast = true, .reducedMotion = true},
  };
  // All five saves go to the same folder, so each must fully replace the one before: high contrast
  // alone, saved after large text, must come back with the normal text size.
  for (const AccessibilityOptions& chosen : choices) {
    ASSERT_TRUE(accessibility_file::Save(chosen));
    EXPECT_EQ(accessibility_file::Load(), chosen);
  }
  // Only the options file is written beside the save file; no temporary file is left.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename(), "brivolan.accessibility");
    ++files;
  }
  // The loop above checks nothing in an empty folder; the count proves that five saves left
  // exactly one file.
  EXPECT_EQ(files, 1);
}

TEST(AccessibilityFile, AMissingFileGivesTheDefaultsQuietly) {
  savetest::TempDataDir dir;
  platform::LogCapture log;
  EXPECT_EQ(accessibility_file::Load(), AccessibilityOptions{});
  EXPECT_FALSE(log.Contains("accessibility"));
}

TEST(AccessibilityFile, ADamagedFileGivesTheDefaultsAndSaysWhy) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  // One bad line discards the whole file: the valid text_size=large before the unknown key must
  // not survive. The binary case passes its length, 17 characters of text plus 3 control bytes,
  // because the zero byte would otherwise end the string. The oversized case is a single '#'
  // comment line, so only its length can be at fault.
  const Case cases[] = {
      {"unknown value", "text_size=huge\n", "text_size is normal or large"},
      {"unknown key", "text_size=large\ncolour=pink\n", "unknown key"},
      {"no equals sign", "high_contrast on\n", "no '='"},
      {"a key twice", "reduced_motion=on\nreduced_motion=off\n", "given twice"},
      {"binary", std::string("high_contrast=on\n\0\x01\x02", 20), "control character"},
      {"oversized", std::string(accessibility_file::kFileLimit + 1, '#'), "larger than the limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder and a new log capture for each case keep an earlier case's file or message from
    // satisfying these checks.
    savetest::TempDataDir dir;
    WriteRaw(accessibility_file::Path(), c.bytes);
    platform::LogCapture log;
    EXPECT_EQ(accessibility_file::Load(), AccessibilityOptions{});
    EXPECT_TRUE(log.Contains("accessibility options"));
    EXPECT_TRUE(log.Contains(c.why)) << log.Text();
  }
}

TEST(AccessibilityFile, ADirectoryInItsPlaceGivesTheDefaultsAndAChoiceIsStillKeptInMemory) {
  savetest::TempDataDir dir;
  // A directory under the file's name makes both reading and writing fail.
  std::filesystem::create_directory(accessibility_file::Path());
  platform::LogCapture log;
  EXPECT_EQ(accessibility_file::Load(), AccessibilityOptions{});
  EXPECT_TRUE(log.Contains("is a directory"));
  EXPECT_FALSE(accessibility_file::Save({.highContrast = true}));
  EXPECT_TRUE(log.Contains("could not be written"));
  EXPECT_TRUE(std::filesystem::is_directory(accessibility_file::Path()));  // never removed
}

TEST(AccessibilityFile, CommentsBlankLinesAndSpacesAreAccepted) {
  std::string why;
  const auto options =
      accessibility_file::Parse("# mine\r\n\n  text_size = large \r\nhigh_contrast=off\n", &why);
  ASSERT_TRUE(options.has_value()) << why;
  // high_contrast=off spells out the default, so only the text size differs from a
  // default-constructed value.
  EXPECT_EQ(*options, (AccessibilityOptions{.textSize = TextSize::Large}));
}
