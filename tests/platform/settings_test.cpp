#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "platform/io/Settings.h"

using namespace platform;

namespace {
std::string g_unreadable;
int Unreadable(FileStep step, const std::string& path) {
  return step == FileStep::Read && path == g_unreadable ? EIO : 0;
}
}  // namespace

// A settings file that cannot be read gives the defaults, and stays the player's: the file
// of defaults is only written where there is none.
TEST(Settings, AFileThatCannotBeReadGivesTheDefaultsAndIsKept) {
  auto dir = std::filesystem::temp_directory_path() / "brivolan-settings-unreadable";
  const std::string file = (dir / "settings.ini").string();
  for (bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "a folder" : "a bad sector");
    std::filesystem::remove_all(dir);
    Application::SetPersistentDataPath(dir.string());
    Settings::Reset();
    Settings::Declare("test.ready", "true", "whether it is ready");
    if (folder) {
      std::filesystem::create_directory(file);
    } else {
      ASSERT_TRUE(WriteFileAtomic(file, "test.ready = no\n"));
      g_unreadable = file;
      SetFileFaultHook(Unreadable);
    }
    LogCapture log;
    Settings::Load();
    SetFileFaultHook(nullptr);
    EXPECT_TRUE(Settings::GetBool("test.ready"));
    EXPECT_TRUE(log.Contains("settings file " + file));
    if (folder) {
      EXPECT_TRUE(std::filesystem::is_directory(file));
    } else {
      EXPECT_EQ(ReadFileText(file), "test.ready = no\n");
    }
  }
  Settings::Reset();
  std::filesystem::remove_all(dir);
}

TEST(Settings, FileIsCreatedWithDefaultsAndValuesOverrideThem) {
  auto dir = std::filesystem::temp_directory_path() / "brivolan-settings-test";
  std::filesystem::remove_all(dir);
  Application::SetPersistentDataPath(dir.string());
  Settings::Reset();
  Settings::Declare("test.host", "play.example", "where pages live");
  Settings::Declare("test.ready", "true", "whether it is ready");
  Settings::Load();
  auto text = ReadFileText((dir / "settings.ini").string());
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("test.host = play.example"), std::string::npos);
  EXPECT_EQ(Settings::Get("test.host"), "play.example");

  ASSERT_TRUE(WriteFileAtomic((dir / "settings.ini").string(),
                              "# comment\ntest.ready = no\nbogus = 1\nbroken line\n"));
  LogCapture log;
  Settings::Load();
  EXPECT_FALSE(Settings::GetBool("test.ready"));
  EXPECT_EQ(Settings::Get("test.host"), "play.example");
  EXPECT_TRUE(log.Contains("unknown key 'bogus'"));
  EXPECT_TRUE(log.Contains("line 4"));
  Settings::Reset();
  std::filesystem::remove_all(dir);
}
