/*
 * Three switches show the current options, and a choice on one of them takes a common path: copy
 * the options in force, change one field, hand the copy to Keep. High contrast also reloads the
 * start screen, and a static flag tells the component that starts after the reload to show its
 * window again. BindToggles has to run before a switch can reach its handler.
 */
#include "menus/AccessibilityChoices.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/AccessibilityFile.h"
#include "menus/GameScene.h"
#include "platform/core/Engine.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Animation.h"

// Static because the reload replaces the component: a member would be lost with it.
bool AccessibilityChoices::reopenAfterRebuild = false;

// Start, Open and BindToggles return early when this is false, so none of them uses an unset
// pointer.
bool AccessibilityChoices::Wired() {
  return wiring_.Check(*this, "AccessibilityChoices",
                       {{"window", window},
                        {"title", title},
                        {"largeText", largeText},
                        {"highContrast", highContrast},
                        {"reducedMotion", reducedMotion},
                        {"largeTextLabel", largeTextLabel},
                        {"highContrastLabel", highContrastLabel},
                        {"reducedMotionLabel", reducedMotionLabel}});
}

void AccessibilityChoices::Start() {
  if (!Wired()) return;
  const platform::AccessibilityOptions& options = platform::Accessibility();
  // Set without notifying: otherwise showing a saved "on" could run ChooseHighContrast, which
  // loads this same scene again.
  largeText->SetIsOnWithoutNotify(options.textSize == platform::TextSize::Large);
  highContrast->SetIsOnWithoutNotify(options.highContrast);
  reducedMotion->SetIsOnWithoutNotify(options.reducedMotion);
  const int lang = Languages::CurrentTableIndex();
  title->text = std::string(GameTables::accessibility[lang]);
  largeTextLabel->text = std::string(GameTables::largeText[lang]);
  highContrastLabel->text = std::string(GameTables::highContrast[lang]);
  reducedMotionLabel->text = std::string(GameTables::reducedMotion[lang]);
  if (reopenAfterRebuild) {
    // Cleared at once, so that one rebuild opens the window once and a later visit finds it
    // closed.
    reopenAfterRebuild = false;
    window->SetActive(true);  // as it was before the rebuild: no opening clip
  }
}

void AccessibilityChoices::Open() {
  if (!Wired()) return;
  window->SetActive(true);
  if (!openClip.empty()) platform::PlayAnimationInChildren(window, openClip);
}

// The common end of the three handlers. The options take effect before the write is tried.
void AccessibilityChoices::Keep(const platform::AccessibilityOptions& options) {
  platform::SetAccessibility(options);
  // Kept in memory for this run even when the file cannot be written (logged there).
  accessibility_file::Save(options);
  if (platform::Engine* engine = platform::Engine::current()) engine->dirty = true;
}

void AccessibilityChoices::ChooseLargeText(bool on) {
  // A copy of the whole set: the other two options keep their values when all three are written to
  // the file.
  platform::AccessibilityOptions options = platform::Accessibility();
  options.textSize = on ? platform::TextSize::Large : platform::TextSize::Normal;
  Keep(options);
}

void AccessibilityChoices::ChooseHighContrast(bool on) {
  platform::AccessibilityOptions options = platform::Accessibility();
  options.highContrast = on;
  // Comes before the reload, so that the new scene is built with the contrast just chosen.
  Keep(options);
  // The scene's colours were taken from the palette when it was built.
  reopenAfterRebuild = true;
  LoadGameScene(GameScene::StartScreen);
}

void AccessibilityChoices::ChooseReducedMotion(bool on) {
  platform::AccessibilityOptions options = platform::Accessibility();
  options.reducedMotion = on;
  Keep(options);
}

void AccessibilityChoices::BindToggles() {
  if (!Wired()) return;
  // Each of the three has to go off as well as on, since its handler takes both values.
  for (platform::Toggle* toggle : {largeText, highContrast, reducedMotion})
    toggle->allowSwitchOff = true;
  // The listeners hold this component's pointer, so it must live as long as the switches can call
  // them.
  largeText->onValueChanged.AddListener([this](bool on) { ChooseLargeText(on); });
  highContrast->onValueChanged.AddListener([this](bool on) { ChooseHighContrast(on); });
  reducedMotion->onValueChanged.AddListener([this](bool on) { ChooseReducedMotion(on); });
}
