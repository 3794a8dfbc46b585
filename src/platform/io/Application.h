#pragma once
// What the game asks of the application: its data folder, its content folder, opening a web
// address and quitting.
#include <functional>
#include <string>

namespace platform {

class Application {
 public:
  // The per-user persistent data folder ($XDG_DATA_HOME/brivolan, or ~/.local/share/brivolan),
  // or the folder given with --data-dir. Created when first asked for. No trailing separator.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);

  // The folder that holds the level resources, fonts and sounds.
  static const std::string& contentPath();
  static void SetContentPath(std::string path);

  // Hands the address to the system's opener (xdg-open) without a shell. When headless, or
  // when the address is not an http(s) address, it is only logged.
  static void OpenURL(const std::string& url);
  // Replaces the system's opener (a browser build opens a new tab); empty restores it.
  static void SetURLOpener(std::function<void(const std::string&)> opener);
  static void SetHeadless(bool headless);
  static bool headless();
  // The last address handed to OpenURL in this run, for tests and scripts.
  static const std::string& lastOpenedURL();

  // Asks the loops to end the run. Safe to call from a signal handler.
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();
};

}  // namespace platform
