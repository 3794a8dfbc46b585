// The start screen's reading and motion switches: each applies at once, is kept in its own file
// beside the save file (the save file is not written) and comes back on the next run; high
// contrast rebuilds the screen in the other palette with the window open again.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "GameTestSupport.h"
#include "menus/AccessibilityChoices.h"
#include "menus/AccessibilityFile.h"
#include "platform/ui/Accessibility.h"
#include "scenes/Theme.h"

using gametest::GameTest;
using namespace platform;

namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class AccessibilitySwitches : public GameTest {
 protected:
  void TearDown() override {
    theme::UsePalette(false);
    GameTest::TearDown();
  }
  void Open() {
    SaveWithLanguage(0);
    Start(3);
    Press("Aa");
  }
  AccessibilityChoices* Choices() {
    return engine.activeScene()
        ->root()
        ->Find("AccessibilityChoices")
        ->GetComponent<AccessibilityChoices>();
  }
};

TEST_F(AccessibilitySwitches, EachSwitchAppliesAtOnceAndIsKeptBesideTheSaveFile) {
  Open();
  ASSERT_TRUE(Choices()->window->activeSelf());
  const std::string saveBefore = FileBytes(dir.path() + "/brivolan.kelmorgame");
  struct Step {
    const char* label;
    AccessibilityOptions after;
  };
  const Step steps[] = {
      {"Large text", {.textSize = TextSize::Large}},
      {"Reduce motion", {.textSize = TextSize::Large, .reducedMotion = true}},
      {"Large text", {.reducedMotion = true}},
      {"Reduce motion", {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    Press(step.label);
    EXPECT_EQ(Accessibility(), step.after);
    EXPECT_EQ(accessibility_file::Load(), step.after);
  }
  EXPECT_EQ(FileBytes(dir.path() + "/brivolan.kelmorgame"), saveBefore);
}

TEST_F(AccessibilitySwitches, HighContrastRebuildsTheScreenWithTheWindowStillOpen) {
  Open();
  const Color standardBackground = theme::kBackground;
  Press("High contrast");
  Frames();  // the scene is rebuilt after the frame
  EXPECT_TRUE(Accessibility().highContrast);
  EXPECT_NE(theme::kBackground, standardBackground);
  EXPECT_EQ(theme::kBackground, theme::kHighContrastPalette.background);
  ASSERT_TRUE(Choices()->window->activeSelf());
  EXPECT_TRUE(Choices()->highContrast->isOn());
  EXPECT_FALSE(Choices()->largeText->isOn());
}

TEST_F(AccessibilitySwitches, TheChoicesComeBackOnTheNextRun) {
  Open();
  Press("Large text");
  Press("High contrast");
  Frames();
  gametest::ResetStatics();  // a new run: the options as a program starts with them
  EXPECT_EQ(Accessibility(), AccessibilityOptions{});
  scenes::RegisterScenes(engine);  // reads the file, as the program does at start
  Start(3);
  EXPECT_EQ(Accessibility(),
            (AccessibilityOptions{.textSize = TextSize::Large, .highContrast = true}));
  EXPECT_TRUE(Choices()->largeText->isOn());
  EXPECT_TRUE(Choices()->highContrast->isOn());
  EXPECT_FALSE(Choices()->reducedMotion->isOn());
  EXPECT_FALSE(Choices()->window->activeSelf());  // opened only by the player
}

}  // namespace
