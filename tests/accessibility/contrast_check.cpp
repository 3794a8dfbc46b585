// Every text on every screen and window, measured as drawn: the real scenes are drawn headless
// by the SDL backend twice, with and without their texts, and each text's letters are compared
// with what lies behind them, pixel by pixel. A text under 4.5:1 (3:1 for large text) fails,
// with its screen, its path and the figure.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../backend/Picture.h"
#include "board/BoardController.h"
#include "board/BoardTile.h"
#include "hints-coins/Hints.h"
#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/AccessibilityFile.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/io/Settings.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Painter.h"
#include "saved-state/SaveFile.h"
#include "saved-state/SaveRecord.h"
#include "scenes/GameSettings.h"
#include "scenes/RunState.h"
#include "scenes/Scenes.h"
#include "scenes/Theme.h"
#include "windows/WindowControls.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Text at least this size (reference pixels, 3 per CSS pixel of a 360-wide phone) is large:
// 18 points, or 14 points bold.
constexpr float kLargeText = 72;
constexpr float kLargeBoldText = 56;

struct Finding {
  std::string where;
  std::string text;
  float size = 0;
  float contrast = 0;
  float needed = 0;
};

float Channel(int v) {
  return v / 255.f;
}
Color ColorOf(picture::Rgb c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), 1};
}
int Distance(picture::Rgb a, picture::Rgb b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The part of the screen an object is drawn in: its ancestors that clip their children cut it.
Rect Visible(const GameObject& o, Rect r) {
  auto cut = [](Rect a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  };
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->clipsChildren) r = cut(r, p->worldRect);
  return cut(r, {0, 0, 1080, 1920});
}

bool Within(const GameObject& o, const GameObject* scope) {
  if (!scope) return true;
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == scope) return true;
  return false;
}

void CollectAll(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (size_t i = 0; i < o.children().size(); ++i) CollectAll(*o.children()[i], out);
}

class ContrastRun {
 public:
  // A headless screen of that many pixels: 1080 wide, and as tall as the phone's shape.
  explicit ContrastRun(int height = 1920) {
    data_ = fs::temp_directory_path() / ("brivolan_contrast_" + std::to_string(::getpid()));
    fs::remove_all(data_);
    fs::create_directories(data_);
    Application::SetPersistentDataPath(data_.string());
    Application::SetContentPath((fs::path(BRIVOLAN_SOURCE_DIR) / "content").string());
    Application::SetHeadless(true);
    Resources::ClearCache();
    scenes::ResetRunState();
    Settings::Reset();
    scenes::DeclareSettings();
    backend_ = CreateSdlBackend();
    BackendOptions options;
    options.headless = true;
    options.headlessHeight = height;
    ok_ = backend_->Init(options);
    events_ = std::make_unique<EventSystem>(engine_);
  }
  ~ContrastRun() {
    scenes::ResetRunState();
    theme::UsePalette(false);
    Resources::ClearCache();
    Screen::SetSize({kReferenceWidth, kReferenceHeight});
    std::error_code ec;
    fs::remove_all(data_, ec);
  }
  bool ok() const { return ok_; }
  Engine& engine() { return engine_; }

  // The options file the scenes read when they are registered, and a save file of a player
  // who has not chosen a language yet (the language scene shows its list).
  void Prepare(int language, const AccessibilityOptions& options) {
    ASSERT_TRUE(accessibility_file::Save(options));
    SaveRecord().Save();
    Languages::current = language;
    scenes::RegisterScenes(engine_);
  }
  // The player has chosen `language`, has coins to spend and the first level done.
  void ChooseLanguage(int language) {
    SaveRecord record;
    record.language = language;
    record.coins = 5000;
    record.completedLevels[SaveRecord::LanguageSlot(language)] = 1;
    record.Save();
    Languages::current = language;
  }

  void Load(int scene) {
    engine_.LoadSceneImmediately(scene);
    Settle();
  }
  // Lets every opening clip end.
  void Settle() { engine_.Advance(2.0, 1.0 / 30); }

  // Draws the screen twice and measures every visible text under `scope` (the whole screen
  // when null); appends what falls short.
  void Measure(const std::string& where, const GameObject* scope, std::vector<Finding>& out,
               int* measured = nullptr) {
    engine_.Layout();
    std::vector<Text*> texts;
    engine_.ForEachActive([&](GameObject& o) {
      auto* t = o.GetComponent<Text>();
      if (!t || !t->enabled || t->text.empty() || !Within(o, scope)) return;
      bool shown = true;
      float alpha = 1;
      for (const GameObject* p = &o; p; p = p->parent()) alpha *= p->alpha;
      if (alpha < 0.05f || t->color.a < 0.05f) shown = false;
      if (shown) texts.push_back(t);
    });
    const std::string with = (data_ / "with.png").string();
    const std::string without = (data_ / "without.png").string();
    Draw(with);
    std::vector<Color> colours;
    for (Text* t : texts) {
      colours.push_back(t->color);
      t->color.a = 0;
    }
    Draw(without);
    for (size_t i = 0; i < texts.size(); ++i) texts[i]->color = colours[i];
    picture::Picture a(with), b(without);
    ASSERT_TRUE(a.ok() && b.ok());

    NullCanvas measuring;
    for (Text* t : texts) {
      GameObject& o = *t->gameObject();
      const TextLayoutResult layout = LayoutText(backend_->canvas(), *t, o.worldRect, o.worldScale);
      const float lineHeight =
          backend_->canvas().LineHeight(layout.size, t->font) * t->lineSpacing / 1.15f;
      std::vector<std::pair<int, float>> pixels;  // distance, contrast
      int farthest = 0;
      int shownLines = 0;
      for (const TextLine& line : layout.lines) {
        const Rect whole{line.at.x - 2, line.at.y, line.width + 4, lineHeight};
        const Rect box = Visible(o, whole);
        // A line cut by a scroll view or the screen's edge is not shown to be read.
        if (box.w < whole.w - 0.5f || box.h < whole.h - 0.5f) continue;
        ++shownLines;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
          for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x) {
            const picture::Rgb drawn = a.At(x, y), behind = b.At(x, y);
            const int d = Distance(drawn, behind);
            if (d < 12) continue;
            farthest = std::max(farthest, d);
            pixels.push_back({d, ContrastRatio(ColorOf(drawn), ColorOf(behind))});
          }
      }
      if (shownLines == 0) continue;  // scrolled away
      if (measured) ++*measured;
      // The letters' cores, where the glyph covers its pixels fully; the measure is their
      // worst tenth, so a text over a changing background is judged where it reads least.
      std::vector<float> core;
      for (const auto& [d, c] : pixels)
        if (d >= farthest * 0.85f) core.push_back(c);
      float contrast = 1;
      if (!core.empty()) {
        std::sort(core.begin(), core.end());
        contrast = core[core.size() / 10];
      }
      const bool large = layout.size >= kLargeText || (t->bold && layout.size >= kLargeBoldText);
      const float needed = large ? 3.f : 4.5f;
      if (contrast + 0.005f < needed)
        out.push_back({where + " " + o.Path(), t->text, layout.size, contrast, needed});
    }
  }

  // Every window of the scene (an object with WindowControls), opened one at a time.
  void MeasureWindows(const std::string& where, std::vector<Finding>& out, int* measured) {
    std::vector<GameObject*> all;
    GameObject* root = engine_.activeScene()->root();
    CollectAll(*root, all);
    for (GameObject* o : all) {
      if (!o->GetComponent<WindowControls>() || o->activeSelf()) continue;
      o->SetActive(true);
      Settle();
      Measure(where + " window", o, out, measured);
      o->SetActive(false);
      Settle();
    }
  }

 private:
  void Draw(const std::string& file) {
    Painter painter(backend_->canvas());
    painter.Paint(engine_, theme::kBackground);
    backend_->Present();
    ASSERT_TRUE(backend_->SavePNG(file));
  }

  fs::path data_;
  std::unique_ptr<Backend> backend_;
  Engine engine_;
  std::unique_ptr<EventSystem> events_;
  bool ok_ = false;
};

std::string Report(const std::vector<Finding>& findings) {
  std::ostringstream os;
  for (const Finding& f : findings)
    os << "\n  " << f.where << " \"" << f.text << "\" (" << f.size << " px): " << f.contrast
       << ":1, needs " << f.needed << ":1";
  return os.str();
}

struct Look {
  const char* name;
  AccessibilityOptions options;
};
const Look kLooks[] = {
    {"Standard", {}},
    {"HighContrastLargeText", {.textSize = TextSize::Large, .highContrast = true}},
};

// --- every screen and its windows, per language and look

struct ScreenCase {
  int language;
  Look look;
  int height = 1920;  // the screen's, 1080 wide: the shapes of a 9:16, a 390 x 844 and a 9:20 phone
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.look.name << " " << GameTables::wordListCode[c.language] << " 1080x" << c.height;
}
class ScreenContrast : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenContrast, EveryTextOfEveryScreenAndWindowReads) {
  ContrastRun run(GetParam().height);
  ASSERT_TRUE(run.ok());
  ASSERT_EQ(Screen::height(), static_cast<float>(GetParam().height));
  run.Prepare(GetParam().language, GetParam().look.options);
  std::vector<Finding> findings;
  int measured = 0;
  const struct {
    int scene;
    const char* name;
  } screens[] = {{0, "language"}, {3, "start"}, {1, "levels"}, {2, "board"}};
  for (const auto& screen : screens) {
    if (screen.scene == 3) run.ChooseLanguage(GetParam().language);
    if (screen.scene == 2) scenes::SetStartSelection(1, GetParam().language, 0);
    run.Load(screen.scene);
    run.Measure(screen.name, nullptr, findings, &measured);
    run.MeasureWindows(screen.name, findings, &measured);
  }
  EXPECT_GT(measured, 40);  // the screens were there to be measured
  EXPECT_TRUE(findings.empty()) << findings.size() << " texts fall short:" << Report(findings);
}

std::vector<ScreenCase> ScreenCases() {
  std::vector<ScreenCase> cases;
  for (const Look& look : kLooks)
    for (int language = 0; language < GameTables::kLanguages; ++language)
      cases.push_back({language, look});
  // The taller phones' shapes in the standard look (their layouts differ, their colours not).
  for (int height : {2337, 2400})
    for (int language = 0; language < GameTables::kLanguages; ++language)
      cases.push_back({language, kLooks[0], height});
  return cases;
}
INSTANTIATE_TEST_SUITE_P(AllLanguages, ScreenContrast, ::testing::ValuesIn(ScreenCases()),
                         [](const auto& info) {
                           return std::string(info.param.look.name) + "_" +
                                  std::string(GameTables::wordListCode[info.param.language]) + "_" +
                                  std::to_string(info.param.height);
                         });

// --- the board with each selection colour: a selected tile, a hint bought and its hint line

struct ColourCase {
  int colour;
  Look look;
};
void PrintTo(const ColourCase& c, std::ostream* os) {
  *os << c.look.name << " colour " << c.colour;
}
class BoardColourContrast : public ::testing::TestWithParam<ColourCase> {};

TEST_P(BoardColourContrast, SelectionHintLineAndTilesRead) {
  ContrastRun run;
  ASSERT_TRUE(run.ok());
  run.Prepare(0, GetParam().look.options);
  run.ChooseLanguage(0);
  scenes::SetStartSelection(1, 0, 0);
  run.Load(2);
  auto* board = FindObject("Board")->GetComponent<BoardController>();
  ASSERT_TRUE(board && board->built());
  BoardController::colorIndex = GetParam().colour;
  // A hint on the first word (its tiles and the hint line take the hint colour), then the
  // first tile of the second word pressed (the selection colour).
  board->GetComponent<Hints>()->BuySmallHint();
  for (GameObject* tile : board->tiles)
    if (auto* p = tile->GetComponent<BoardTile>(); p && p->kind == "text" && !p->hinted()) {
      tile->GetComponent<Button>()->Press();
      break;
    }
  run.Settle();
  const Text* hintLine = board->GetComponent<Hints>()->hintLine;
  ASSERT_FALSE(hintLine->text.empty());
  std::vector<Finding> findings;
  int measured = 0;
  run.Measure("board", nullptr, findings, &measured);
  EXPECT_GT(measured, 20);
  EXPECT_TRUE(findings.empty()) << findings.size() << " texts fall short:" << Report(findings);
}

std::vector<ColourCase> ColourCases() {
  std::vector<ColourCase> cases;
  for (const Look& look : kLooks)
    for (int colour = 0; colour < static_cast<int>(GameTables::tileColors.size()); ++colour)
      cases.push_back({colour, look});
  return cases;
}
INSTANTIATE_TEST_SUITE_P(EverySelectionColour, BoardColourContrast,
                         ::testing::ValuesIn(ColourCases()), [](const auto& info) {
                           return std::string(info.param.look.name) + "_colour" +
                                  std::to_string(info.param.colour);
                         });

}  // namespace
