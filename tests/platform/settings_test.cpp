/*
 * Loads settings files that are missing, unreadable or oddly written, and checks the values and
 * log lines that come out. Settings keeps its keys and values in static state, so each test clears
 * it with Reset, declares its keys with their defaults, and only then calls Load. The persistent
 * data path decides which folder's settings.ini is read, and each test points it at a temporary
 * folder of its own. A value comes from Set if there was one, else from the file, else from the
 * declaration.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "platform/io/Settings.h"

using namespace platform;

namespace {
std::string g_unreadable;
// Fails only the reading of this one path; other steps and other files go through.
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
    // The folder was just removed, and the steps below create only settings.ini inside it, so they
    // rely on the folder being there again after this call.
    Application::SetPersistentDataPath(dir.string());
    Settings::Reset();
    Settings::Declare("test.ready", "true", "whether it is ready");
    if (folder) {
      std::filesystem::create_directory(file);
    } else {
      // The file says "no" against a default of "true", so a true answer below shows that nothing
      // of the file was used.
      ASSERT_TRUE(WriteFileAtomic(file, "test.ready = no\n"));
      g_unreadable = file;
      SetFileFaultHook(Unreadable);
    }
    LogCapture log;
    Settings::Load();
    // Must come before the file is read back below, or that read would fail as well.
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
  // There is no file yet, so this call writes one with the declared defaults.
  Settings::Load();
  auto text = ReadFileText((dir / "settings.ini").string());
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("test.host = play.example"), std::string::npos);
  EXPECT_EQ(Settings::Get("test.host"), "play.example");

  ASSERT_TRUE(WriteFileAtomic((dir / "settings.ini").string(),
                              "# comment\ntest.ready = no\nbogus = 1\nbroken line\n"));
  LogCapture log;
  // Loaded again without Reset: test.ready changes to the new value, while test.host, no longer in
  // the file, still has its default.
  Settings::Load();
  EXPECT_FALSE(Settings::GetBool("test.ready"));
  EXPECT_EQ(Settings::Get("test.host"), "play.example");
  EXPECT_TRUE(log.Contains("unknown key 'bogus'"));
  // The comment line counts too, which makes "broken line" the fourth.
  EXPECT_TRUE(log.Contains("line 4"));
  Settings::Reset();
  std::filesystem::remove_all(dir);
}

// What the file says, line by line: a byte order mark before the first key (an editor's
// "UTF-8 with BOM") does not belong to the key, and a key given twice takes its last value, with a
// log line naming both lines. A value set for the run (the command line) stays over the file.
TEST(Settings, TheFileIsReadAsAnEditorWritesIt) {
  auto dir = std::filesystem::temp_directory_path() / "brivolan-settings-lines-test";
  std::filesystem::remove_all(dir);
  Application::SetPersistentDataPath(dir.string());
  const std::string file = (dir / "settings.ini").string();
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::pair<const char*, const char*>> overrides;  // set before the file is read
    const char* host;
    const char* ready;
    const char* logged;  // empty: no line about the keys
  };
  const Case cases[] = {
      {"byte_order_mark",
       "\xEF\xBB\xBFtest.host = bom.example\ntest.ready = no\n",
       {},
       "bom.example",
       "no",
       ""},
      {"byte_order_mark_before_a_comment",
       "\xEF\xBB\xBF# settings\ntest.host = c.example\n",
       {},
       "c.example",
       "true",
       ""},
      {"duplicate_key",
       "test.host = first.example\ntest.ready = no\n\ntest.host = last.example\n",
       {},
       "last.example",
       "no",
       "settings.ini line 4: 'test.host' was already set on line 1; the value of line 4 is used"},
      {"three_times",
       "test.ready = a\ntest.ready = b\ntest.ready = c\n",
       {},
       "play.example",
       "c",
       "settings.ini line 3: 'test.ready' was already set on line 2; the value of line 3 is used"},
      {"overridden_for_the_run",
       "test.host = file.example\ntest.host = again.example\n",
       {{"test.host", "run.example"}},
       "run.example",
       "true",
       "already set on line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings::Reset();
    Settings::Declare("test.host", "play.example", "where pages live");
    Settings::Declare("test.ready", "true", "whether it is ready");
    // Set before Load, in the order of a command line that is handled before the file is read.
    for (const auto& [key, value] : c.overrides) Settings::Set(key, value);
    // Written before Load, so that Load finds this text and has no reason to write the defaults.
    ASSERT_TRUE(WriteFileAtomic(file, c.text));
    LogCapture log;
    Settings::Load();
    EXPECT_EQ(Settings::Get("test.host"), c.host);
    EXPECT_EQ(Settings::Get("test.ready"), c.ready);
    if (*c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    } else {
      EXPECT_FALSE(log.Contains("settings.ini")) << log.Text();
    }
  }
  Settings::Reset();
  std::filesystem::remove_all(dir);
}
