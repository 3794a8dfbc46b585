#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "platform/io/Settings.h"

using namespace platform;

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
