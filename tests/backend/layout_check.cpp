// Every screen and window of the game, in every language and at the shapes of three phones,
// laid out with the real fonts and checked as a careful player would look at it: no text
// leaves its box or is shrunk below a readable size, no two texts or controls overlap, and
// every control is large enough to tap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardController.h"
#include "localisation/Languages.h"
#include "menus/GameScene.h"
#include "platform/backend/Backend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Painter.h"
#include "saved-state/SaveRecord.h"
#include "scenes/GameSettings.h"
#include "scenes/RunState.h"
#include "scenes/Scenes.h"
#include "windows/WindowControls.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// The least a text may be drawn at, and the least side of a control, in reference pixels.
constexpr float kReadable = 28;
constexpr float kTouch = 130;

struct Phone {
  const char* name;
  int width, height;
};
constexpr Phone kPhones[] = {
    {"360x640", 360, 640}, {"390x844", 390, 844}, {"1080x2400", 1080, 2400}};
const char* const kLanguages[] = {"en", "fr", "ru", "es", "pt", "de", "it"};

bool IsWithin(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

float Overlap(const Rect& a, const Rect& b) {
  const Rect both = a.Intersect(b);
  return both.w > 0 && both.h > 0 ? both.w * both.h : 0;
}

std::string Describe(const Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) +
         " " + std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h)) +
         ")";
}

// What is on screen in one layer: the scene without its windows, or one window.
struct Piece {
  const GameObject* object;
  Rect rect;  // a text's ink, a control's visible rect
  std::string what;
};

class LayoutCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    backend_ = CreateSdlBackend().release();
    BackendOptions options;
    options.headless = true;
    ASSERT_TRUE(backend_->Init(options));
  }
  static void TearDownTestSuite() {
    delete backend_;
    backend_ = nullptr;
    Screen::SetSize({kReferenceWidth, kReferenceHeight});
  }

  LayoutCheck() {
    data_ = fs::temp_directory_path() / ("brivolan_layout_" + std::to_string(::getpid()));
    fs::create_directories(data_);
    Application::SetContentPath((fs::path(BRIVOLAN_SOURCE_DIR) / "content").string());
    Application::SetPersistentDataPath(data_.string());
    Resources::ClearCache();
  }
  ~LayoutCheck() override {
    std::error_code ec;
    fs::remove_all(data_, ec);
    Screen::SetSize({kReferenceWidth, kReferenceHeight});
    platform::SetAccessibility({});
  }

  // Builds `scene` for every language and phone and checks it with all its windows closed,
  // then each window open alone. `prepare` writes the record and the run's choices.
  void CheckScene(GameScene scene, const std::string& name,
                  const std::function<void(int language)>& prepare) {
    for (int language = 0; language < 7; ++language) {
      for (const Phone& phone : kPhones) {
        Screen::SetSize(Screen::SizeFor(phone.width, phone.height));
        scenes::ResetRunState();
        scenes::DeclareSettings();
        platform::SetAccessibility(options_);
        Languages::current = language;
        prepare(language);
        Engine engine;
        EventSystem events(engine);
        scenes::RegisterScenes(engine);
        engine.LoadSceneImmediately(static_cast<int>(scene));
        // The services answer (prices, the banner) and the video is offered.
        engine.Advance(16.0, 0.25);
        const std::string where = name + " " + kLanguages[language] + " " + phone.name;
        std::vector<GameObject*> windows;
        engine.ForEachActive([](GameObject&) {});
        CollectWindows(*engine.activeScene()->root(), windows);
        for (GameObject* w : windows) w->SetActive(false);
        engine.Layout();
        CheckLayer(engine, nullptr, windows, where);
        for (GameObject* w : windows) {
          w->SetActive(true);
          engine.Layout();
          CheckLayer(engine, w, windows, where + " " + w->name);
          w->SetActive(false);
        }
      }
    }
    std::string report;
    for (size_t i = 0; i < faults_.size() && i < 60; ++i) report += faults_[i] + "\n";
    // BRIVOLAN_LAYOUT_REPORT=FILE writes every fault to FILE.
    if (const char* file = std::getenv("BRIVOLAN_LAYOUT_REPORT")) {
      std::ofstream out(file, std::ios::app);
      for (const std::string& fault : faults_) out << fault << "\n";
    }
    EXPECT_TRUE(faults_.empty()) << faults_.size() << " layout faults, the first ones:\n" << report;
  }

  static void CollectWindows(GameObject& o, std::vector<GameObject*>& out) {
    for (auto& c : o.components())
      if (auto* controls = dynamic_cast<WindowControls*>(c.get()); controls && controls->window)
        if (std::find(out.begin(), out.end(), controls->window) == out.end())
          out.push_back(controls->window);
    for (auto& child : o.children()) CollectWindows(*child, out);
  }

  void CheckLayer(Engine& engine, GameObject* window, const std::vector<GameObject*>& windows,
                  const std::string& where) {
    std::vector<Piece> texts, controls;
    engine.ForEachActive([&](GameObject& o) {
      if (window && !IsWithin(&o, window)) return;
      for (GameObject* other : windows)
        if (other != window && IsWithin(&o, other)) return;
      const Rect visible = EventSystem::VisibleRect(o);
      if (visible.w < 1 || visible.h < 1) return;  // scrolled out of view
      // A tile cut by a scrolling grid's foot is a cue to scroll: its size is its own.
      const Rect whole = o.worldRect;
      if (auto* text = o.GetComponent<Text>(); text && !text->text.empty() && text->color.a > 0.05f)
        CheckText(o, *text, visible, texts, where);
      if (auto* control = o.GetComponent<Selectable>(); control && control->interactable) {
        const std::string what = "control " + o.Path() + " " + Describe(visible);
        if (whole.w < kTouch - 0.5f || whole.h < kTouch - 0.5f)
          faults_.push_back(where + ": " + what + " is smaller than a fingertip");
        controls.push_back({&o, visible, what});
      }
    });
    // Overlaps: between controls, between texts, and of a text over a control it is not on.
    auto related = [](const Piece& a, const Piece& b) {
      return IsWithin(a.object, b.object) || IsWithin(b.object, a.object);
    };
    if (!window && controls.empty()) faults_.push_back(where + ": no control found to check");
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j)
        if (!related(controls[i], controls[j]) && Overlap(controls[i].rect, controls[j].rect) > 4)
          faults_.push_back(where + ": " + controls[i].what + " overlaps " + controls[j].what);
    for (size_t i = 0; i < texts.size(); ++i) {
      for (size_t j = i + 1; j < texts.size(); ++j)
        if (!related(texts[i], texts[j]) && Overlap(texts[i].rect, texts[j].rect) > 4)
          faults_.push_back(where + ": " + texts[i].what + " overlaps " + texts[j].what);
      for (const Piece& c : controls)
        if (!IsWithin(texts[i].object, c.object) && Overlap(texts[i].rect, c.rect) > 4)
          faults_.push_back(where + ": " + texts[i].what + " runs over " + c.what);
    }
  }

  void CheckText(GameObject& o, const Text& text, const Rect& visible, std::vector<Piece>& texts,
                 const std::string& where) {
    const Rect box = o.worldRect;
    const TextLayoutResult laid = LayoutText(backend_->canvas(), text, box, o.worldScale);
    const std::string what = "text \"" + text.text + "\" (" + o.Path() + ")";
    if (laid.size < kReadable * o.worldScale - 0.01f)
      faults_.push_back(where + ": " + what + " is drawn at " +
                        std::to_string(static_cast<int>(laid.size)) + " px");
    Rect ink{0, 0, 0, 0};
    bool first = true;
    const float lineHeight = laid.size * text.lineSpacing;
    for (const TextLine& line : laid.lines) {
      const Rect r{line.at.x, line.at.y, line.width, laid.size};
      if (first) {
        ink = r;
        first = false;
      } else {
        const float x0 = std::min(ink.x, r.x), y0 = std::min(ink.y, r.y);
        const float x1 = std::max(ink.x + ink.w, r.x + r.w),
                    y1 = std::max(ink.y + ink.h, r.y + r.h);
        ink = {x0, y0, x1 - x0, y1 - y0};
      }
    }
    (void)lineHeight;
    if (first) return;
    if (ink.x < box.x - 1 || ink.x + ink.w > box.x + box.w + 1 || ink.y < box.y - 1 ||
        ink.y + ink.h > box.y + box.h + 1)
      faults_.push_back(where + ": " + what + " leaves its box: " + Describe(ink) + " in " +
                        Describe(box));
    // What a scroll view cuts off is not on screen to overlap anything.
    texts.push_back({&o, ink.Intersect(visible), what});
  }

  static void WriteRecord(int language, int levelsDone, int coins) {
    SaveRecord record;
    record.language = language;
    record.completedLevels[static_cast<size_t>(language)] = levelsDone;
    record.coins = coins;
    record.Save();
  }

  static Backend* backend_;
  AccessibilityOptions options_;  // the reading options the screens are built with
  fs::path data_;
  std::vector<std::string> faults_;
};

Backend* LayoutCheck::backend_ = nullptr;

// Large text and high contrast: every text starts larger and must still fit, at every size.
TEST_F(LayoutCheck, EveryScreenWithLargeTextAndHighContrast) {
  options_ = {TextSize::Large, true, false};
  CheckScene(GameScene::Language, "language (large)", [](int) {});
  CheckScene(GameScene::StartScreen, "start (large)",
             [](int language) { WriteRecord(language, 21, 500); });
  CheckScene(GameScene::LevelSelection, "levels (large)",
             [](int language) { WriteRecord(language, 11, 500); });
  for (int level : {0, 20})
    CheckScene(GameScene::Board, "board (large) " + std::to_string(level + 1),
               [level](int language) {
                 WriteRecord(language, level, 5000);
                 scenes::SetStartSelection(level, language, 0);
               });
}

TEST_F(LayoutCheck, TheLanguageScene) {
  CheckScene(GameScene::Language, "language", [](int) {});
}

TEST_F(LayoutCheck, TheStartScreen) {
  CheckScene(GameScene::StartScreen, "start", [](int language) { WriteRecord(language, 3, 500); });
}

TEST_F(LayoutCheck, TheStartScreenOfAFinishedGame) {
  CheckScene(GameScene::StartScreen, "start (all done)",
             [](int language) { WriteRecord(language, 21, 500); });
}

TEST_F(LayoutCheck, TheLevelSelection) {
  CheckScene(GameScene::LevelSelection, "levels",
             [](int language) { WriteRecord(language, 11, 500); });
}

TEST_F(LayoutCheck, TheBoardOnAnEarlyAMiddleAndTheLastLevel) {
  for (int level : {0, 11, 20})
    for (int tileSize : {0, 1})
      CheckScene(GameScene::Board,
                 "board " + std::to_string(level + 1) + (tileSize ? " big" : " standard"),
                 [level, tileSize](int language) {
                   WriteRecord(language, level, 5000);
                   scenes::SetStartSelection(level, language, tileSize);
                 });
}

}  // namespace
