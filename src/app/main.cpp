// The game's program: a window, or headless for scripts and pictures.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/ScriptDriver.h"
#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameStep.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "platform/io/FolderLock.h"
#include "platform/io/Settings.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Painter.h"
#include "scenes/GameSettings.h"
#include "scenes/Scenes.h"
#include "scenes/Theme.h"

#if defined(BRIVOLAN_HAVE_SDL) && __has_include("platform/backend/sdl/SdlBackend.h")
#include "platform/backend/sdl/SdlBackend.h"
#define BRIVOLAN_USE_SDL 1
#endif

namespace {

constexpr int kAlreadyRunning = 3;  // the exit status when another game owns the data folder
constexpr std::size_t kScriptLimit = 16u << 20;

// The signal that asked the run to end, 0 while none has.
volatile sig_atomic_t g_stopSignal = 0;

void StopOnSignal(int signal) {
  g_stopSignal = signal;
  platform::Application::Quit();
}

// SIGTERM and SIGINT end the run the way quitting does: the loops and the script driver see the
// request between frames and commands, and the program returns normally (the save file is
// replaced atomically whenever it is written, so nothing is half done).
void EndOnStopSignals() {
  struct sigaction action {};
  action.sa_handler = StopOnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

// The exit status of a run: `status`, or 128 + the signal's number when a signal ended it, as
// a shell reports a program the signal killed.
int ExitStatus(int status) {
  if (!g_stopSignal) return status;
  platform::Log::Info(std::string(g_stopSignal == SIGTERM ? "SIGTERM" : "SIGINT") +
                      ": the game ends");
  return 128 + g_stopSignal;
}

// Standard input for a script read from it. A quit request ends it even while it waits for
// the next line: the wait looks at the request four times a second, so that a signal arriving
// just before a read is not missed, as it could be by a read that blocks.
class QuitAwareInput : public std::streambuf {
 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    while (!platform::Application::quitRequested()) {
      pollfd input{STDIN_FILENO, POLLIN, 0};
      const int ready = ::poll(&input, 1, 250);
      if (ready < 0 && errno != EINTR) break;
      if (ready <= 0) continue;
      const ssize_t n = ::read(STDIN_FILENO, buffer_, sizeof buffer_);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      setg(buffer_, buffer_, buffer_ + n);
      return traits_type::to_int_type(*gptr());
    }
    return traits_type::eof();
  }

 private:
  char buffer_[4096];
};

struct Options {
  bool headless = false;
  std::string dataDir;
  std::string contentDir;
  std::string script;
  bool seeded = false;
  unsigned long long seed = 0;
  int startScene = 0;
  // The menu scenes' choices, for a run that starts in the board.
  bool selection = false;
  int level = 0, language = 0, tileSize = 1;
  int width = 540, height = 960;
  bool windowGiven = false;  // headless pictures are 1080 x 1920 unless --window says
  bool firstFrameOnly = false;
  bool demo = false;
};

void Usage() {
  std::fprintf(stderr,
               "usage: brivolan [--headless] [--data-dir DIR] [--content DIR] [--seed N]\n"
               "                [--script FILE|-] [--window WxH] [--first-frame] [--demo]\n"
               "                [--scene N] [--level L] [--language K] [--tile-size 0|1]\n");
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--data-dir") {
      if (!next(o.dataDir)) return false;
    } else if (a == "--content") {
      if (!next(o.contentDir)) return false;
    } else if (a == "--script") {
      if (!next(o.script)) return false;
    } else if (a == "--seed") {
      if (!next(v)) return false;
      char* end = nullptr;
      o.seed = std::strtoull(v.c_str(), &end, 10);
      if (end == v.c_str() || *end) return false;
      o.seeded = true;
    } else if (a == "--scene" || a == "--level" || a == "--language" || a == "--tile-size") {
      if (!next(v)) return false;
      char* end = nullptr;
      const long n = std::strtol(v.c_str(), &end, 10);
      if (end == v.c_str() || *end || n < -1 || n > 100) return false;
      if (a == "--scene") {
        o.startScene = static_cast<int>(n);
      } else {
        o.selection = true;
        int& into = a == "--level" ? o.level : a == "--language" ? o.language : o.tileSize;
        into = static_cast<int>(n);
      }
    } else if (a == "--window") {
      if (!next(v) || std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2) return false;
      if (o.width < 90 || o.height < 90 || o.width > 8192 || o.height > 8192) return false;
      o.windowGiven = true;
    } else if (a == "--first-frame") {
      o.firstFrameOnly = true;  // start, draw one frame, quit: for start-up timing
    } else if (a == "--demo") {
      o.demo = true;  // the engine's demo scene instead of the game
    } else if (a == "--help" || a == "-h") {
      return false;
    } else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return false;
    }
  }
  return true;
}

// Whether the session names a display a window could open on. Without one SDL may still
// start (on a driver that shows nothing), and the game would run on with no window at all.
bool HaveDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

std::unique_ptr<platform::Backend> MakeBackend(const Options& o) {
#ifdef BRIVOLAN_USE_SDL
  auto backend = platform::CreateSdlBackend();
  platform::BackendOptions options;
  options.headless = o.headless;
  options.windowWidth = o.width;
  options.windowHeight = o.height;
  if (o.windowGiven) {
    options.headlessWidth = o.width;
    options.headlessHeight = o.height;
  }
  if (backend->Init(options)) return backend;
  platform::Log::Error("the display could not be opened");
#else
  (void)o;
#endif
  return nullptr;
}

// Window mode: frames run only when something needs one; an idle screen sleeps in the event
// wait.
int RunWindow(platform::Engine& engine, platform::Backend& backend) {
  platform::Painter painter(backend.canvas());
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const double frame = 1.0 / 60.0;
  while (!platform::Application::quitRequested()) {
    const double timeout = platform::SecondsUntilNextFrame(engine).value_or(3600.0);
    // A signal does not wake the event wait: an idle screen looks at the quit request four
    // times a second.
    if (!backend.PumpEvents(engine, std::min(timeout, 0.25))) break;
    auto now = Clock::now();
    const platform::FrameStep step =
        platform::NextFrameStep(engine, std::chrono::duration<double>(now - last).count());
    if (!step.run) continue;
    last = now;
    engine.Frame(step.dt);
    painter.Paint(engine, theme::kBackground);
    backend.Present();
    engine.dirty = false;
    auto spent = std::chrono::duration<double>(Clock::now() - now).count();
    if (engine.needsFrame() && spent < frame)
      std::this_thread::sleep_for(std::chrono::duration<double>(frame - spent));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    Usage();
    return 2;
  }
  if (!o.headless && !HaveDisplay()) {
    std::fprintf(stderr,
                 "brivolan: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so "
                 "no window can open.\nRun it from a desktop session, or without a window with "
                 "--headless (for scripts: --headless --script FILE).\n");
    return 1;
  }
  EndOnStopSignals();
  platform::Application::SetHeadless(o.headless);
  if (!o.dataDir.empty()) platform::Application::SetPersistentDataPath(o.dataDir);
  if (!o.contentDir.empty()) platform::Application::SetContentPath(o.contentDir);
  if (o.seeded) platform::Random::InitState(o.seed);

  // One running game per data folder, before anything in it is read or written.
  const std::string& data = platform::Application::persistentDataPath();
  platform::FolderLock lock(data + "/brivolan.lock");
  if (lock.state() == platform::FolderLock::State::Busy) {
    const std::string text = "Brivolan is already running with the data folder " + data + ".";
    platform::Log::Error(text + " This copy quits without touching it.");
#ifdef BRIVOLAN_USE_SDL
    if (!o.headless) platform::ShowMessageWindow("Brivolan", text);
#endif
    std::fprintf(stderr, "brivolan: already running\n");
    return kAlreadyRunning;
  }
  // A writer killed half-way leaves its temporary file; only the folder's owner may clear them.
  if (lock.state() == platform::FolderLock::State::Held) platform::RemoveLeftoverTemporaries(data);
  // Every setting is declared before the file is read, so that the file written on the first
  // run lists them all and unknown keys can be told apart.
  scenes::DeclareSettings();
  platform::Settings::Load();

  if (o.selection || o.startScene == 2) scenes::SetStartSelection(o.level, o.language, o.tileSize);

  platform::Engine engine;
  platform::EventSystem events(engine);
  if (o.demo) {
    engine.RegisterScene(0, scenes::BuildDemoScene);
  } else {
    scenes::RegisterScenes(engine);
  }

  auto backend = MakeBackend(o);
  if (!backend && !o.headless) return 1;
  if (!backend) platform::Log::Info("no renderer: running without pictures");

  engine.LoadSceneImmediately(o.startScene);
  engine.Frame(0);
  if (backend) {
    platform::Painter painter(backend->canvas());
    painter.Paint(engine, theme::kBackground);
    backend->Present();
  }
  if (o.firstFrameOnly) return 0;

  if (!o.script.empty()) {
    auto shot = [&](const std::string& file) -> std::string {
      if (!backend) return "no renderer in this build";
      platform::Painter painter(backend->canvas());
      painter.Paint(engine, theme::kBackground);
      backend->Present();
      return backend->SavePNG(file) ? "" : "could not save " + file;
    };
    app::ScriptDriver driver(engine, events, shot);
    if (o.script == "-") {
      QuitAwareInput input;
      std::istream lines(&input);
      return ExitStatus(driver.RunAll(lines, std::cout, false));
    }
    const platform::FileContent script = platform::ReadFile(o.script, kScriptLimit);
    if (!script.ok()) {
      std::fprintf(stderr, "cannot read script %s: it %s\n", o.script.c_str(),
                   script.why().c_str());
      return 2;
    }
    std::istringstream in(std::string(script.bytes.begin(), script.bytes.end()));
    return ExitStatus(driver.RunAll(in, std::cout, true));
  }
  if (o.headless) return ExitStatus(0);
  return ExitStatus(RunWindow(engine, *backend));
}
