/*
 * Connects the engine to SDL: window, mouse, touch and key events become engine input, and
 * recorded frames are painted into a window or an offscreen surface. Drawing calls only fill
 * canvas_; Present moves the finished list into last_ and has the Drawer paint it, and SavePNG
 * works from the same last_. Init has to succeed first, because it creates the drawer that the
 * other calls depend on. UpdateOutputSize keeps the engine's screen size, the drawer and the
 * canvas scale in step, and pointer positions are converted through that same drawer.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>

#include <cmath>
#include <optional>

#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlDraw.h"
#include "platform/backend/sdl/SdlFonts.h"
#include "platform/backend/sdl/SdlImages.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace platform {
namespace {

using sdl::DisplayList;
using sdl::Drawer;

class SdlBackend : public Backend {
 public:
  // canvas_ is built from fonts_, and members are constructed in declaration order, so fonts_ has
  // to stay declared above it.
  SdlBackend() : canvas_(fonts_) {}
  ~SdlBackend() override;
  bool Init(const BackendOptions& options) override;
  Canvas& canvas() override { return canvas_; }
  void Present() override;
  bool PumpEvents(Engine& engine, double timeoutSeconds) override;
  bool SavePNG(const std::string& file) override;
  PaintStats paintStats() const override;

 private:
  bool InitWindow(const BackendOptions& options);
  bool InitHeadless();
  void UpdateOutputSize();
  void Handle(const SDL_Event& e, Engine& engine, bool& open);
  // Window points to reference pixels.
  Vec2 FromWindow(float x, float y) const;
  std::optional<int> PointerOfFinger(SDL_FingerID finger, bool down);

  // Set as soon as SDL_Init succeeds, even if a later step of Init fails, so that the destructor
  // still shuts SDL down.
  bool initialised_ = false;
  bool headless_ = false;
  int headlessWidth_ = 1080, headlessHeight_ = 1920;
  sdl::FontLibrary fonts_;
  sdl::RecordingCanvas canvas_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the headless screen
  // In a window the frames are drawn here, whose pixels stay from frame to frame (the
  // window's back buffer holds nothing reliable after a swap), and copied to the window.
  SDL_Texture* frameTexture_ = nullptr;
  // The output size frameTexture_ was last made for; Present makes a new texture when the output
  // no longer matches.
  int frameW_ = 0, frameH_ = 0;
  bool repaintWhole_ = false;
  std::unique_ptr<Drawer> drawer_;
  // The window draws at its own size; pictures are taken at the reference size here.
  SDL_Surface* shotSurface_ = nullptr;
  SDL_Renderer* shotRenderer_ = nullptr;
  std::unique_ptr<Drawer> shotDrawer_;
  std::unique_ptr<sdl::SdlAudio> audio_;
  // The list Present took from the canvas most recently. It is kept so that a Present without new
  // drawing, and SavePNG, can paint it again.
  DisplayList last_;
  // A mouse press and a finger exclude each other: while one of them is the pointer, presses of
  // the other are ignored.
  bool mouseDown_ = false;
  std::optional<SDL_FingerID> finger_;  // the finger that acts as the pointer
};

// Tears down users before what they use: the drawers release their textures while the renderers
// still exist, the renderers go before the surface or window they draw into, and SDL_Quit comes
// last. The audio device is uninstalled only if it is still the current one, so a device installed
// by someone else stays in place.
SdlBackend::~SdlBackend() {
  if (AudioDevice::current() == audio_.get()) AudioDevice::Install(nullptr);
  audio_.reset();
  if (initialised_) Resources::SetImageDecoder(nullptr);
  last_.clear();
  if (shotDrawer_) shotDrawer_->Reset();
  shotDrawer_.reset();
  if (drawer_) drawer_->Reset();
  drawer_.reset();
  if (frameTexture_) SDL_DestroyTexture(frameTexture_);
  if (shotRenderer_) SDL_DestroyRenderer(shotRenderer_);
  if (shotSurface_) SDL_FreeSurface(shotSurface_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (initialised_) SDL_Quit();
}

// Works once per object. If SDL_Init itself fails, Init can be called again; if a later step
// fails, initialised_ is already set, a second call is refused, and the destructor releases what
// was made so far.
bool SdlBackend::Init(const BackendOptions& options) {
  if (initialised_) {
    Log::Error("the SDL backend is started already");
    return false;
  }
  headless_ = options.headless;
  // Sizes outside the range are pulled in rather than refused: a width of 0 becomes 90 and 20000
  // becomes 8192.
  headlessWidth_ = std::clamp(options.headlessWidth, 90, 8192);
  headlessHeight_ = std::clamp(options.headlessHeight, 90, 8192);
  // Scaled pictures are filtered; the window's own textures follow this hint.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The program ends on SIGINT and SIGTERM itself: SDL's handlers would only queue an event,
  // which a headless script never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (headless_) {
    // Override: a display named in the environment must not matter to a headless run. The
    // dummy driver needs no display and no GL; everything is drawn by the software renderer
    // into a surface, which also makes the pictures the same on every machine.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  } else {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as fingers
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
    return false;
  }
  initialised_ = true;
  if (!(headless_ ? InitHeadless() : InitWindow(options))) return false;
  drawer_ = std::make_unique<Drawer>(renderer_, fonts_);
  repaintWhole_ = options.repaintWhole;
  drawer_->SetRepaintWhole(repaintWhole_);
  // Needs drawer_, and runs before the first frame so that scenes are laid out and texts measured
  // at the real size and scale.
  UpdateOutputSize();
  Resources::SetImageDecoder(&sdl::DecodeSprite);
  audio_ = std::make_unique<sdl::SdlAudio>(headless_);
  AudioDevice::Install(audio_.get());
  return true;
}

// The software renderer draws straight into surface_, which is why SavePNG can write that surface
// without drawing again. The surface has to outlive its renderer.
bool SdlBackend::InitHeadless() {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, headlessWidth_, headlessHeight_, 32,
                                            SDL_PIXELFORMAT_RGB888);
  renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (!renderer_) {
    Log::Error(std::string("cannot make the headless screen: ") + SDL_GetError());
    return false;
  }
  return true;
}

// Prefers an accelerated renderer and falls back to a software one. On failure, whatever was
// created stays in the members for the destructor to release.
bool SdlBackend::InitWindow(const BackendOptions& o) {
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(160, o.windowWidth), std::max(160, o.windowHeight),
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    Log::Info(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::Error(std::string("cannot draw into the window: ") + SDL_GetError());
    return false;
  }
  return true;
}

// The order matters: SetOutput divides by the size that Screen::SetSize has just set, and the
// canvas then takes the scale that SetOutput computed. On a high-density display the renderer's
// output has more pixels than the window has points, so the window size is only the fallback.
void SdlBackend::UpdateOutputSize() {
  int w = headlessWidth_, h = headlessHeight_;
  if (window_ && SDL_GetRendererOutputSize(renderer_, &w, &h) != 0)
    SDL_GetWindowSize(window_, &w, &h);
  // The scenes grow to the window's shape rather than being letterboxed.
  Screen::SetSize(Screen::SizeFor(w, h));
  drawer_->SetOutput(w, h);
  canvas_.SetScale(drawer_->scale());
}

// Takes the newly recorded frame, if there is one, and paints it. Headless it goes straight into
// the surface; in a window it goes into frameTexture_, which is then copied to the back buffer.
// The drawer repaints only differences, so it must be told through Invalidate whenever its target
// does not hold the previous frame.
void SdlBackend::Present() {
  if (!drawer_) return;
  UpdateOutputSize();
  // A present without drawing shows the last frame again (a window's back buffer holds
  // nothing reliable after a swap).
  if (!canvas_.empty()) last_ = canvas_.TakeFrame();
  if (!window_) {
    drawer_->Draw(last_);  // the headless surface keeps its pixels
  } else {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    // A new texture starts without the last frame's pixels, hence the Invalidate below. The new
    // size is stored even when no texture could be made.
    if (!frameTexture_ || w != frameW_ || h != frameH_) {
      if (frameTexture_) SDL_DestroyTexture(frameTexture_);
      frameTexture_ = nullptr;
      if (SDL_RenderTargetSupported(renderer_))
        frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, std::max(1, w), std::max(1, h));
      if (!frameTexture_)
        Log::Info("the window repaints whole frames: no render target texture here");
      frameW_ = w;
      frameH_ = h;
      drawer_->Invalidate();
    }
    if (frameTexture_ && SDL_SetRenderTarget(renderer_, frameTexture_) == 0) {
      drawer_->Draw(last_);
      // The target has to be the window again before the copy, otherwise the texture would be
      // copied onto itself.
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
    } else {
      // Drawn directly into the back buffer, whose old content cannot be relied on, so the whole
      // frame is painted.
      drawer_->Invalidate();
      drawer_->Draw(last_);
    }
  }
  SDL_RenderPresent(renderer_);
  drawer_->ForgetUnused();
}

PaintStats SdlBackend::paintStats() const {
  if (!drawer_) return {};
  const Drawer::Stats& s = drawer_->lastStats();
  return {s.repaintedShare, s.draws, s.items};
}

// Goes from window points to output pixels, then to reference pixels. With a window 540 points
// wide and an output of 1080 pixels, kx is 2, so x = 100 becomes pixel 200 before ToReference
// removes the view's offset and scale. Without a window, or when the sizes cannot be read, the
// factors stay 1.
Vec2 SdlBackend::FromWindow(float x, float y) const {
  float kx = 1, ky = 1;
  if (window_) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) == 0 && ww > 0 && wh > 0) {
      kx = static_cast<float>(pw) / ww;
      ky = static_cast<float>(ph) / wh;
    }
  }
  return drawer_->ToReference(x * kx, y * ky);
}

// Returns pointer id 1 for the followed finger and nothing for the others; the mouse uses id 0. A
// second finger stays ignored until Handle resets finger_, after the first one's Up has been
// pushed or the focus is lost.
std::optional<int> SdlBackend::PointerOfFinger(SDL_FingerID finger, bool down) {
  // The engine follows one pointer; the first finger down is it until it lifts.
  if (down && !finger_ && !mouseDown_) finger_ = finger;
  if (finger_ && *finger_ == finger) return 1;
  return std::nullopt;
}

void SdlBackend::Handle(const SDL_Event& e, Engine& engine, bool& open) {
  switch (e.type) {
    case SDL_QUIT:
      open = false;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          open = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
          // Done at once rather than at the next Present, so that pointer events later in the same
          // queue are converted with the new size.
          UpdateOutputSize();
          engine.dirty = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A press cannot end while the window is away: cancel it rather than leave it held.
          if (mouseDown_ || finger_)
            engine.PushPointer({PointerPhase::Cancel, {}, finger_ ? 1 : 0});
          mouseDown_ = false;
          finger_.reset();
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The frame texture's pixels are gone.
      drawer_->Invalidate();
      engine.dirty = true;
      break;
    case SDL_KEYDOWN:
      // A held key counts as one press.
      if (e.key.repeat) break;
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          engine.PushKey(Key::Escape);
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          engine.PushKey(Key::Enter);
          break;
        case SDLK_SPACE:
          engine.PushKey(Key::Space);
          break;
        case SDLK_BACKSPACE:
          engine.PushKey(Key::Backspace);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Drops a second press, a release whose press was not taken, and any button change while a
      // finger is the pointer, so the engine gets Down and Up in pairs.
      if (down == mouseDown_ || finger_) break;
      mouseDown_ = down;
      if (down)
        SDL_CaptureMouse(SDL_TRUE);  // the release arrives even outside the window
      else
        SDL_CaptureMouse(SDL_FALSE);
      engine.PushPointer(
          {down ? PointerPhase::Down : PointerPhase::Up,
           FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0});
      break;
    }
    case SDL_MOUSEMOTION:
      // Moves matter only while pressed (drags); hovering needs no frames.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      engine.PushPointer(
          {PointerPhase::Move,
           FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0});
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      float dy = e.wheel.preciseY;
      // SDL reports flipped wheels with the opposite sign; negating gives both settings the same
      // direction.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      if (dy != 0) engine.PushWheel(FromWindow(static_cast<float>(mx), static_cast<float>(my)), dy);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const bool down = e.type == SDL_FINGERDOWN;
      const auto id = PointerOfFinger(e.tfinger.fingerId, down);
      if (!id) break;
      int pw = 0, ph = 0;
      if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0) break;
      // Finger positions are fractions of the window from 0 to 1, so they are multiplied by the
      // output size directly and skip FromWindow: 0.5 of 1080 pixels is pixel 540.
      const Vec2 at = drawer_->ToReference(e.tfinger.x * pw, e.tfinger.y * ph);
      const PointerPhase phase =
          down ? PointerPhase::Down
               : (e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move);
      engine.PushPointer({phase, at, *id});
      if (e.type == SDL_FINGERUP) finger_.reset();
      break;
    }
    default:
      break;
  }
}

// Waits for at most one event, then drains whatever else is queued without waiting. After a close
// request the remaining events are still handled.
bool SdlBackend::PumpEvents(Engine& engine, double timeoutSeconds) {
  if (!drawer_) return false;
  bool open = true;
  SDL_Event e;
  // Headless runs on virtual time and gets no input: never wait there.
  if (!headless_ && timeoutSeconds > 0) {
    // Rounded up so that a tiny wait does not turn into a busy poll: 0.0004 s is 0.4 ms and waits
    // 1 ms. The cap of 3600 s keeps the product, 3,600,000, well within an int.
    const int ms = static_cast<int>(std::ceil(std::min(timeoutSeconds, 3600.0) * 1000));
    if (SDL_WaitEventTimeout(&e, ms)) Handle(e, engine, open);
  }
  while (SDL_PollEvent(&e)) Handle(e, engine, open);
  return open;
}

// Headless, the surface already shows the last frame and is written as it is. For a window, last_
// is painted again into a software surface that is made on the first call and kept, with its own
// drawer and so its own record of what that surface holds.
bool SdlBackend::SavePNG(const std::string& file) {
  if (!drawer_) return false;
  if (last_.empty()) {
    Log::Error("no frame to save to '" + file + "' yet");
    return false;
  }
  SDL_Surface* picture = surface_;
  if (!headless_) {
    if (!shotRenderer_) {
      shotSurface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(Screen::width()),
                                                    static_cast<int>(Screen::height()), 32,
                                                    SDL_PIXELFORMAT_RGB888);
      shotRenderer_ = shotSurface_ ? SDL_CreateSoftwareRenderer(shotSurface_) : nullptr;
      if (!shotRenderer_) {
        Log::Error(std::string("cannot make a surface for the picture: ") + SDL_GetError());
        return false;
      }
      shotDrawer_ = std::make_unique<Drawer>(shotRenderer_, fonts_);
      shotDrawer_->SetRepaintWhole(repaintWhole_);
      shotDrawer_->SetOutput(shotSurface_->w, shotSurface_->h);
    }
    shotDrawer_->Draw(last_);
    // SDL may batch draw calls; the flush makes sure they have reached the surface before it is
    // read.
    SDL_RenderFlush(shotRenderer_);
    shotDrawer_->ForgetUnused();
    picture = shotSurface_;
  }
  if (IMG_SavePNG(picture, file.c_str()) != 0) {
    Log::Error("cannot save '" + file + "': " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend() {
  return std::make_unique<SdlBackend>();
}

bool ShowMessageWindow(const std::string& title, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace platform
