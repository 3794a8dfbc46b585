#pragma once
// The browser's side of the frame loop and of the page's test hooks. Frames are drawn on
// demand, by the shared frame policy (FrameStep): an animation frame when something needs one,
// a timer for a routine's deadline, nothing while the screen is idle. The page's script reaches
// the game through exported calls (a script command, where a control is on the page, whether
// the game is at rest, a text to import), answered by the hooks the program sets.
#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace platform {

class WebLoop {
 public:
  // `frameDone` runs after every frame (it paints).
  WebLoop(Engine& engine, std::function<void()> frameDone);
  // Asks for an animation frame, unless one is asked for already.
  void Schedule();
  bool frameScheduled() const { return frameScheduled_; }

 private:
  void OnAnimationFrame(double nowMs);
  void ArmTimer();

  Engine& engine_;
  std::function<void()> frameDone_;
  bool frameScheduled_ = false;
  long timer_ = 0;
  double lastMs_ = -1;
};

struct WebPageHooks {
  std::function<std::string(const std::string& line)> command;  // runs a script command
  std::function<std::string(const std::string& what)> locate;   // "x y w h" of a control, or ""
  std::function<bool()> busy;                                   // a frame or a photo is due
  // A text the player handed to the page (pasted, or a file picked) for the game to import;
  // answers an empty text when the game took it, else why not.
  std::function<std::string(const std::string& text)> importText;
  // The player's language as the game's language index, or -1 while it has none.
  std::function<int()> language;
};
void SetWebPageHooks(WebPageHooks hooks);

}  // namespace platform
