/*
 * Keeps process-wide settings and requests in file-level variables: two directories, the way web
 * addresses are opened, and a quit flag that can be polled. The data directory is chosen and
 * created on first use unless one was set before. OpenURL records the address, then logs it,
 * passes it to an installed opener or starts xdg-open, in that order of preference.
 */
#include "platform/io/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/io/Files.h"

extern char** environ;

namespace platform {
namespace {
std::string g_dataPath;
std::string g_contentPath;
std::string g_lastURL;
bool g_headless = false;
// Set from signal handlers too: a lock-free atomic is safe there.
std::atomic<bool> g_quit = false;
// Stops the build on a platform where the atomic would need a lock, which a signal handler must
// not take.
static_assert(std::atomic<bool>::is_always_lock_free);
std::function<void(const std::string&)> g_opener;

std::string DefaultDataPath() {
  // An empty variable counts as unset and falls through to the next choice; the last one is
  // relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/brivolan";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/brivolan";
  return "brivolan-data";
}
}  // namespace

const std::string& Application::persistentDataPath() {
  if (g_dataPath.empty()) {
    g_dataPath = DefaultDataPath();
    MakeDirectories(g_dataPath);
  }
  return g_dataPath;
}

void Application::SetPersistentDataPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  g_dataPath = std::move(path);
  MakeDirectories(g_dataPath);
}

const std::string& Application::contentPath() {
#ifdef BRIVOLAN_CONTENT_DIR
  if (g_contentPath.empty()) g_contentPath = BRIVOLAN_CONTENT_DIR;
#endif
  return g_contentPath;
}
void Application::SetContentPath(std::string path) {
  g_contentPath = std::move(path);
}

void Application::OpenURL(const std::string& url) {
  // Recorded before any choice is made, so lastOpenedURL also reports addresses that were only
  // logged.
  g_lastURL = url;
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (g_headless || !web) {
    Log::Info("open url: " + url);
    return;
  }
  if (g_opener) {
    g_opener(url);
    return;
  }
#ifdef __EMSCRIPTEN__
  // A browser has no programs to start; its backend installs an opener.
  Log::Info("open url: " + url);
#else
  char opener[] = "xdg-open";
  // argv wants writable characters, hence the copy; the address goes over as one argument, with no
  // shell to parse it.
  std::string arg = url;
  char* argv[] = {opener, arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Error("could not start xdg-open for " + url);
    return;
  }
  // xdg-open returns quickly once it has handed the address on; reap it so no zombie stays.
  int status = 0;
  waitpid(pid, &status, 0);
#endif
}

void Application::SetURLOpener(std::function<void(const std::string&)> opener) {
  g_opener = std::move(opener);
}
void Application::SetHeadless(bool headless) {
  g_headless = headless;
}
bool Application::headless() {
  return g_headless;
}
const std::string& Application::lastOpenedURL() {
  return g_lastURL;
}

void Application::Quit() {
  g_quit = true;
}
bool Application::quitRequested() {
  return g_quit;
}
void Application::ResetQuit() {
  g_quit = false;
}

}  // namespace platform
