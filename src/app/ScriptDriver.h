#pragma once
// Drives the game from a script, one command per line, for tests and automation:
//   dump | tap #ID | tap TEXT | key back | wait SECONDS | shot FILE.png | expect TEXT |
//   expect-not TEXT | scene | quit
// Every command answers "ok" or "error: <reason>" after its own output.
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"

namespace app {

class ScriptDriver {
 public:
  // `shot` renders and saves a picture; it returns an error text, empty on success.
  using ShotFunction = std::function<std::string(const std::string& file)>;
  ScriptDriver(platform::Engine& engine, platform::EventSystem& events, ShotFunction shot);

  // Runs one command line, writing its output and its answer to `out`. Returns false when the
  // command failed. `quit` is set by the quit command.
  bool Run(const std::string& line, std::ostream& out);
  bool quit() const { return quit_; }

  // Runs every line of `in`; with `stopOnError` the first failure ends the run. Returns the
  // exit status: 0, or 1 after a failure.
  int RunAll(std::istream& in, std::ostream& out, bool stopOnError);

  static constexpr double kFrame = 1.0 / 60.0;

 private:
  std::string Dump() const;
  // "x,y,w,h visible|clipped": the object's rectangle on the reference screen, and whether a
  // player sees it.
  std::string Geometry(const platform::GameObject& object) const;
  std::string Tap(const std::string& what);
  std::string Expect(const std::string& text, bool present) const;
  void Settle();

  platform::Engine& engine_;
  platform::EventSystem& events_;
  ShotFunction shot_;
  bool quit_ = false;
};

// A control as a player finds it: "#ID" names any active object by its id; a text names the
// first active, interactable control that shows it. `selectable` is the object's control, if it
// has one. Both are empty when nothing matches.
struct FoundControl {
  platform::GameObject* object = nullptr;
  platform::Selectable* selectable = nullptr;
};
FoundControl FindControl(platform::Engine& engine, const std::string& what);
// Scrolls every scroll view around `object` so that it shows, as a player would before a tap,
// and returns the part of it that is visible on screen.
platform::Rect ScrollIntoView(platform::Engine& engine, platform::GameObject& object);

// The kind and text of an object as the dump shows them; empty kind when it is not listed.
struct DumpEntry {
  std::string kind;
  std::string text;
};
DumpEntry Describe(const platform::GameObject& object);

}  // namespace app
