// The game in a web page. The page has mounted the save folder from the browser's storage and
// loaded the fonts before main runs. Frames are drawn on demand: an animation frame when
// something needs one, a timer for a routine's deadline, nothing while the screen is idle.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/ScriptDriver.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/Application.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Painter.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/GameSettings.h"
#include "scenes/Scenes.h"
#include "scenes/Theme.h"

namespace {

constexpr double kMaxStep = 0.1;  // seconds of game time per frame at most

class WebGame {
 public:
  WebGame()
      : backend_(engine_),
        painter_(backend_.canvas()),
        driver_(engine_, events_, [this](const std::string& file) { return Shot(file); }) {}

  void Start() {
    scenes::DeclareSettings();
    scenes::RegisterScenes(engine_);
    backend_.Init({});
    backend_.SetWakeHandler([this] { Schedule(); });
    engine_.LoadSceneImmediately(0);
    engine_.dirty = true;
    Schedule();
  }

  // --- the loop ---
  void Schedule() {
    if (frameScheduled_) return;
    frameScheduled_ = true;
    if (timer_) {
      emscripten_clear_timeout(timer_);
      timer_ = 0;
    }
    emscripten_request_animation_frame(
        [](double now, void* self) -> EM_BOOL {
          static_cast<WebGame*>(self)->OnAnimationFrame(now);
          return false;
        },
        this);
  }

  void OnAnimationFrame(double nowMs) {
    frameScheduled_ = false;
    if (lastMs_ < 0) lastMs_ = nowMs;
    const double real = std::max(0.0, (nowMs - lastMs_) / 1000);
    const auto deadline = engine_.nextDeadline();
    const bool due = deadline && engine_.time() + real >= *deadline - 1e-6;
    if (!engine_.needsFrame() && !due && !engine_.dirty) {
      ArmTimer();
      return;
    }
    // Game time stands still while the screen is idle; a routine's wait that ended during the
    // idle time gets exactly its time, so it resumes now rather than a tenth of a second on.
    double dt = std::min(real, kMaxStep);
    if (deadline) {
      const double need = *deadline - engine_.time();
      if (need > dt && need <= real + 1e-3) dt = need;
    }
    lastMs_ = nowMs;
    engine_.Frame(dt);
    Paint();
    if (platform::Application::quitRequested()) {
      platform::Application::ResetQuit();
      backend_.Leave();
    }
    if (engine_.needsFrame() || engine_.dirty)
      Schedule();
    else
      ArmTimer();
  }

  void ArmTimer() {
    const auto deadline = engine_.nextDeadline();
    if (!deadline || timer_) return;
    const double ms = std::max(0.0, (*deadline - engine_.time()) * 1000);
    timer_ = emscripten_set_timeout(
        [](void* self) {
          auto* game = static_cast<WebGame*>(self);
          game->timer_ = 0;
          game->Schedule();
        },
        ms, this);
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
    Schedule();
    return out.str();
  }

  // Where a control is on the page, found as the script driver's tap finds it: "#ID" or its
  // text. It is scrolled into view first, as a player would. Answers "x y w h" in CSS pixels
  // from the canvas's corner, or an empty text.
  std::string Locate(const std::string& what) {
    engine_.Layout();
    platform::GameObject* found = nullptr;
    const bool byId = what.size() > 1 && what[0] == '#';
    const int id = byId ? std::atoi(what.c_str() + 1) : -1;
    engine_.ForEachActive([&](platform::GameObject& o) {
      if (found) return;
      if (byId) {
        if (o.id() == id) found = &o;
        return;
      }
      auto* s = o.GetComponent<platform::Selectable>();
      if (s && s->interactable && s->isActiveAndEnabled() && app::Describe(o).text == what)
        found = &o;
    });
    if (!found) return "";
    for (platform::GameObject* p = found->parent(); p; p = p->parent())
      if (auto* scroll = p->GetComponent<platform::ScrollRect>()) {
        scroll->ScrollToShow(found->worldRect);
        engine_.Layout();
      }
    const platform::Rect visible = platform::EventSystem::VisibleRect(*found);
    if (visible.w < 1 || visible.h < 1) return "";
    engine_.dirty = true;
    Paint();
    const platform::Rect r = backend_.ToCanvasPixels(visible);
    std::ostringstream out;
    out << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h;
    return out.str();
  }

  // Whether the game is at rest: no frame due or scheduled and no photo on its way.
  bool Busy() const {
    return frameScheduled_ || engine_.needsFrame() || backend_.photosLoading() > 0;
  }

 private:
  platform::Engine engine_;
  platform::EventSystem events_{engine_};
  platform::WebBackend backend_;
  platform::Painter painter_;
  app::ScriptDriver driver_;
  bool frameScheduled_ = false;
  long timer_ = 0;
  double lastMs_ = -1;
};

WebGame* g_game = nullptr;
std::string g_answer;

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* brivolan_command(const char* line) {
  g_answer = g_game ? g_game->Command(line) : "error: not started\n";
  return g_answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* brivolan_locate(const char* what) {
  g_answer = g_game ? g_game->Locate(what) : "";
  return g_answer.c_str();
}
EMSCRIPTEN_KEEPALIVE int brivolan_busy() {
  return g_game && g_game->Busy() ? 1 : 0;
}
}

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
