#pragma once
// What the program's main loop needs of a backend: a canvas to draw on, the screen to show
// it, input delivered to the engine, and pictures of the screen. Backends implement it; the
// game and the engine above never see which one runs.
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

namespace platform {

struct BackendOptions {
  bool headless = false;  // draw into an offscreen surface, no display needed
  int windowWidth = 540;  // the window's initial size in screen points
  int windowHeight = 960;
  // The headless screen's size in pixels; the scenes grow to its shape as to a window's.
  int headlessWidth = 1080;
  int headlessHeight = 1920;
  std::string title = "Brivolan";
  // Repaints the whole screen every frame instead of only what changed (to compare with).
  bool repaintWhole = false;
};

// What the last Present repainted.
struct PaintStats {
  double repaintedShare = 0;  // of the screen's pixels, 0 to 1
  int draws = 0;              // draw calls it made
  int items = 0;              // visible draws the frame holds
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Opens the window (or the offscreen surface), installs the image decoder and the audio
  // device. False when it cannot.
  virtual bool Init(const BackendOptions& options) = 0;
  virtual Canvas& canvas() = 0;
  // Shows what was drawn since the last call.
  virtual void Present() = 0;
  // Waits up to `timeoutSeconds` (0: only polls) for input and hands it to the engine as
  // reference-pixel events. Returns false when the user closed the window.
  virtual bool PumpEvents(Engine& engine, double timeoutSeconds) = 0;
  // Saves the last presented frame as a PNG at the reference size.
  virtual bool SavePNG(const std::string& file) = 0;
  virtual PaintStats paintStats() const { return {}; }
};

}  // namespace platform
