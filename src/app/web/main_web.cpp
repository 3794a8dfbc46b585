// The game in a web page. The page has mounted the save folder from the browser's storage and
// loaded the fonts before main runs; the web backend's loop then draws frames on demand.
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/ScriptDriver.h"
#include "localisation/Languages.h"
#include "menus/BackKey.h"
#include "menus/GameScene.h"
#include "menus/ProgressTransfer.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/backend/web/WebLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/Application.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Painter.h"
#include "scenes/GameSettings.h"
#include "scenes/Scenes.h"
#include "scenes/Theme.h"

namespace {

class WebGame {
 public:
  WebGame()
      : backend_(engine_),
        painter_(backend_.canvas()),
        driver_(engine_, events_, [this](const std::string& file) { return Shot(file); }),
        loop_(engine_, [this] { FrameDone(); }) {}

  void Start() {
    scenes::DeclareSettings();
    scenes::RegisterScenes(engine_);
    backend_.Init({});
    backend_.SetWakeHandler([this] { loop_.Schedule(); });
    platform::SetWebPageHooks(
        {[this](const std::string& line) { return Command(line); },
         [this](const std::string& what) { return Locate(what); }, [this] { return Busy(); },
         [this](const std::string& text) { return Import(text); }, [this] { return Language(); }});
    engine_.LoadSceneImmediately(0);
    engine_.dirty = true;
    loop_.Schedule();
  }

 private:
  void FrameDone() {
    Paint();
    const int leaves = BackKeyLeavesGame(engine_) ? 1 : 0;
    if (leaves != backLeaves_) {
      backLeaves_ = leaves;
      backend_.SetBackLeaves(leaves != 0);
    }
    if (platform::Application::quitRequested()) {
      platform::Application::ResetQuit();
      backend_.Leave();
    }
  }

  void Paint() {
    backend_.FitScreen();
    painter_.Paint(engine_, theme::kBackground);
    backend_.Present();
    engine_.dirty = false;
  }

  std::string Shot(const std::string& file) {
    Paint();
    return backend_.SavePNG(file) ? "" : "could not save " + file;
  }

  // --- the page's test hooks ---
  std::string Command(const std::string& line) {
    std::ostringstream out;
    driver_.Run(line, out);
    engine_.dirty = true;
    loop_.Schedule();
    return out.str();
  }

  // The page's paste box and file picker hand a progress code to the start screen.
  std::string Import(const std::string& text) {
    std::string answer = ImportProgressCode(text);
    engine_.dirty = true;
    loop_.Schedule();
    return answer;
  }

  // Where a control is on the page, found and scrolled into view as the script driver's tap
  // does. Answers "x y w h" in CSS pixels from the canvas's corner, or an empty text.
  std::string Locate(const std::string& what) {
    const app::FoundControl found = app::FindControl(engine_, what);
    if (!found.object) return "";
    const platform::Rect visible = app::ScrollIntoView(engine_, *found.object);
    if (visible.w < 1 || visible.h < 1) return "";
    engine_.dirty = true;
    Paint();
    const platform::Rect r = backend_.ToCanvasPixels(visible);
    std::ostringstream out;
    out << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h;
    return out.str();
  }

  // The language the player reads: the game's once it has one (past the language list), else
  // -1 (the page then speaks the browser's).
  int Language() const {
    if (engine_.activeSceneIndex() == static_cast<int>(GameScene::Language)) return -1;
    return Languages::CurrentTableIndex();
  }

  // Whether the game is at rest: no frame due or scheduled and no photo on its way.
  bool Busy() const {
    return loop_.frameScheduled() || engine_.needsFrame() || backend_.photosLoading() > 0;
  }

  platform::Engine engine_;
  platform::EventSystem events_{engine_};
  platform::WebBackend backend_;
  platform::Painter painter_;
  app::ScriptDriver driver_;
  platform::WebLoop loop_;
  int backLeaves_ = -1;
};

WebGame* g_game = nullptr;

}  // namespace

// Options come from the page's address: ?seed=N fixes every random draw.
int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--seed") {
      char* end = nullptr;
      const unsigned long long seed = std::strtoull(argv[i + 1], &end, 10);
      if (end != argv[i + 1] && !*end) platform::Random::InitState(seed);
    }
  }
  platform::Application::SetPersistentDataPath("/save");
  platform::Application::SetContentPath("/content");
  // The game lives as long as the page; main returns and the browser's events drive it.
  g_game = new WebGame();
  g_game->Start();
  return 0;
}
