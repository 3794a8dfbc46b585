#pragma once
// The browser backend: draws on the page's canvas with its 2D API, lets the browser decode the
// photos (fetched when first asked for), plays clips with Web Audio and keeps the save folder
// in the browser's storage, and exchanges texts with the player (a download, the clipboard, a
// selectable box, the page's paste box). Its JavaScript half is web-runtime.js.
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/Backend.h"

namespace platform {

class WebCanvas;

class WebBackend : public Backend {
 public:
  explicit WebBackend(Engine& engine);
  ~WebBackend() override;

  bool Init(const BackendOptions& options) override;
  Canvas& canvas() override;
  // Moves the page's boxes that sit over the screen (the offered text's) to where they are drawn.
  void Present() override;
  // Input arrives through the browser's callbacks between frames, so there is nothing to poll.
  bool PumpEvents(Engine& engine, double timeoutSeconds) override;
  bool SavePNG(const std::string& file) override;
  PaintStats paintStats() const override;
  // Makes the reference screen as tall as the page's shape asks (before laying out a frame).
  void FitScreen();

  // Called whenever something outside a frame needs one: input, a photo that arrived, a
  // resize. The program's loop schedules a frame from it.
  void SetWakeHandler(std::function<void()> wake) { wake_ = std::move(wake); }
  void Wake();

  // A rect in reference pixels as CSS pixels relative to the canvas's top-left corner.
  Rect ToCanvasPixels(const Rect& reference) const;
  Vec2 ToReference(float cssX, float cssY) const;
  // Photos still on their way.
  int photosLoading() const;
  // What the back key does in the last scene on a phone: leave the page.
  void Leave();
  // Tells the page whether the back key would now leave (it then lets the browser's back do
  // it) or has something to do (the page keeps a history entry of its own to catch it).
  void SetBackLeaves(bool leaves);

  // Called by the browser half.
  void OnImageLoaded(int id, int width, int height);
  void OnImageFailed(int id);
  void OnKey(Key key);
  void OnPointer(PointerPhase phase, float clientX, float clientY, int pointerId);
  void OnWheel(float clientX, float clientY, float notches);
  void OnResize();
  // Repaints the next frame whole, not only what changed; or every frame.
  void RepaintWhole();
  void SetRepaintWhole(bool whole) { repaintWhole_ = whole; }
  void OnTextCopied(bool copied);
  bool TracksTouch(int id) const { return touchId_ == id; }
  int touchId() const { return touchId_; }
  void SetTouchId(int id) { touchId_ = id; }
  bool mouseDown() const { return mouseDown_; }
  void SetMouseDown(bool down) { mouseDown_ = down; }

 private:
  Engine& engine_;
  std::unique_ptr<WebCanvas> canvas_;
  std::function<void()> wake_;
  int touchId_ = -1;
  bool mouseDown_ = false;
  bool repaintWhole_ = false;
  bool repaintWholeOnce_ = false;
};

}  // namespace platform
