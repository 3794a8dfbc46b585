#pragma once
// A game engine with the real scenes on a fresh data folder, and the steps a player takes:
// pressing a control by its caption, the back key, frames.
#include <gtest/gtest.h>

#include <string>

#include "../saved-state/SaveTestSupport.h"
#include "localisation/Languages.h"
#include "menus/LanguageButton.h"
#include "menus/LevelSelection.h"
#include "menus/StartScreenSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Settings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveFile.h"
#include "saved-state/SaveRecord.h"
#include "scenes/GameSettings.h"
#include "scenes/RunState.h"
#include "scenes/Scenes.h"
#include "windows/ClickSound.h"

namespace gametest {

// The statics that carry choices from scene to scene, back to their program-start values, and
// the program's own state that a test may have changed.
inline void ResetStatics() {
  scenes::ResetRunState();
  platform::Application::ResetQuit();
  platform::Application::SetHeadless(true);  // store pages are only logged
  platform::Settings::Reset();
}

// The first active object whose own text component reads `text`.
inline platform::GameObject* FindText(platform::Engine& engine, const std::string& text) {
  platform::GameObject* found = nullptr;
  engine.ForEachActive([&](platform::GameObject& o) {
    if (found) return;
    if (auto* t = o.GetComponent<platform::Text>(); t && t->text == text) found = &o;
  });
  return found;
}

// The control (button or toggle) that carries the text `caption` on itself or a descendant.
inline platform::Selectable* FindControl(platform::Engine& engine, const std::string& caption) {
  for (platform::GameObject* o = FindText(engine, caption); o; o = o->parent())
    if (auto* s = o->GetComponent<platform::Selectable>()) return s;
  return nullptr;
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStatics();
    scenes::DeclareSettings();
    scenes::RegisterScenes(engine);
  }
  void TearDown() override { ResetStatics(); }

  // Runs frames until the scene loads and starts settle.
  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
  }
  void Start(int scene) {
    engine.LoadSceneImmediately(scene);
    Frames();
  }
  // Presses the control with that caption; fails the test when there is none.
  void Press(const std::string& caption) {
    platform::Selectable* control = FindControl(engine, caption);
    ASSERT_NE(control, nullptr) << "no control reads \"" << caption << "\"";
    control->Press();
    Frames();
  }
  void Back() {
    engine.PushKey(platform::Key::Escape);
    Frames();
  }
  bool Shows(const std::string& text) { return FindText(engine, text) != nullptr; }

  // A save file as a player who has chosen `language` would have it.
  static SaveRecord SaveWithLanguage(int language) {
    SaveRecord v;
    v.language = language;
    v.Save();
    return v;
  }
  static StoredRecord Saved() {
    auto saved = SaveFile::Read();
    EXPECT_TRUE(saved.has_value());
    return saved ? *saved : StoredRecord{};
  }

  savetest::TempDataDir dir;
  platform::Engine engine;
};

}  // namespace gametest
