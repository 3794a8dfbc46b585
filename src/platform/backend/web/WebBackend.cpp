#include "platform/backend/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "platform/io/TextExchange.h"
#include "platform/ui/Audio.h"

// clang-format off
EM_JS(void, bv_attach, (), {
  BrivolanWeb.attach(document.getElementById('canvas'));
});
EM_JS(void, bv_begin, (int w, int h, float scale, float ox, float oy, float r, float g, float b), {
  BrivolanWeb.begin(w, h, scale, ox, oy, r, g, b);
});
EM_JS(void, bv_fill_rect, (float x, float y, float w, float h, float r, float g, float b, float a, float radius), {
  BrivolanWeb.fillRect(x, y, w, h, r, g, b, a, radius);
});
EM_JS(void, bv_stroke_rect, (float x, float y, float w, float h, float r, float g, float b, float a, float radius, float width), {
  BrivolanWeb.strokeRect(x, y, w, h, r, g, b, a, radius, width);
});
EM_JS(void, bv_draw_image, (int id, float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh, float r, float g, float b, float a, float radius), {
  BrivolanWeb.drawImage(id, sx, sy, sw, sh, dx, dy, dw, dh, r, g, b, a, radius);
});
EM_JS(void, bv_draw_text, (const char* text, int length, float x, float y, float size, int face, int bold, float r, float g, float b, float a), {
  BrivolanWeb.drawText(UTF8ToString(text, length), x, y, size, face, bold, r, g, b, a);
});
EM_JS(float, bv_measure_text, (const char* text, int length, float size, int face, int bold), {
  return BrivolanWeb.measureText(UTF8ToString(text, length), size, face, bold);
});
EM_JS(void, bv_push_clip, (float x, float y, float w, float h), { BrivolanWeb.pushClip(x, y, w, h); });
EM_JS(void, bv_pop_clip, (), { BrivolanWeb.popClip(); });
EM_JS(void, bv_want_image, (int id, float x, float y, float w, float h), {
  BrivolanWeb.wantImage(id, x, y, w, h);
});
EM_JS(int, bv_load_image, (const char* url), {
  return BrivolanWeb.imageOnDemand(UTF8ToString(url),
      function(id, w, h) { Module._brivolan_image_loaded(id, w, h); },
      function(id, why) { console.info('photo ' + id + ': ' + why); Module._brivolan_image_failed(id); });
});
EM_JS(void, bv_release_image, (int id), { BrivolanWeb.releaseImage(id); });
EM_JS(int, bv_photos_loading, (), { return BrivolanWeb.photosLoading(); });
EM_JS(int, bv_save_png, (const char* file, int w, int h), {
  try {
    FS.writeFile(UTF8ToString(file), BrivolanWeb.snapshotPNG(w, h));
    return 1;
  } catch (e) {
    console.error('picture not saved: ' + e);
    return 0;
  }
});
EM_JS(void, bv_play, (int channel, const char* file), {
  BrivolanWeb.play(channel, UTF8ToString(file), function(f) { return FS.readFile(f); });
});
EM_JS(void, bv_stop, (int channel), { BrivolanWeb.stop(channel); });
EM_JS(void, bv_persist, (), { BrivolanWeb.persist(); });
EM_JS(void, bv_log, (int error, const char* line, int length), {
  const text = UTF8ToString(line, length);
  if (error) console.error(text); else console.info(text);
});
EM_JS(void, bv_open_url, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
EM_JS(void, bv_leave, (), { if (window.BrivolanPage) BrivolanPage.leave(); });
EM_JS(void, bv_back_leaves, (int leaves), {
  if (window.BrivolanPage && BrivolanPage.setBackLeaves) BrivolanPage.setBackLeaves(leaves !== 0);
});
EM_JS(void, bv_offer_text, (const char* file, const char* text), {
  BrivolanWeb.offerText(UTF8ToString(file), UTF8ToString(text),
      function(copied) { Module._brivolan_text_copied(copied ? 1 : 0); });
});
EM_JS(void, bv_place_text_box, (float x, float y, float w, float h, float fontPx), {
  BrivolanWeb.placeTextBox(x, y, w, h, fontPx);
});
EM_JS(void, bv_withdraw_text, (), { BrivolanWeb.withdrawText(); });
EM_JS(void, bv_request_text, (const char* file, const char* hint, const char* choose, const char* ok, const char* cancel), {
  if (!window.BrivolanPage || !BrivolanPage.askForText) {
    console.error('the page has no paste box');
    return;
  }
  BrivolanPage.askForText({ fileName: UTF8ToString(file), hint: UTF8ToString(hint),
      chooseFile: UTF8ToString(choose), ok: UTF8ToString(ok), cancel: UTF8ToString(cancel) });
});
EM_JS(float, bv_canvas_left, (), { return document.getElementById('canvas').getBoundingClientRect().left; });
EM_JS(float, bv_canvas_top, (), { return document.getElementById('canvas').getBoundingClientRect().top; });
// clang-format on

namespace platform {

// Where the reference screen sits on the canvas: scaled to fit, centred, the rest of the
// canvas in the background colour. The reference screen grows to the canvas's shape
// (Screen::SetSize): taller on a phone, wider on a tablet or a desktop browser, so the screen
// is filled edge to edge.
struct ScreenFit {
  double cssWidth = kReferenceWidth, cssHeight = kReferenceHeight, dpr = 1;
  double scale = 1;                 // CSS pixels per reference pixel
  double offsetX = 0, offsetY = 0;  // CSS pixels

  static ScreenFit Measure() {
    ScreenFit f;
    double w = 0, h = 0;
    if (emscripten_get_element_css_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS && w > 0 &&
        h > 0) {
      f.cssWidth = w;
      f.cssHeight = h;
    }
    f.dpr = std::max(1.0, emscripten_get_device_pixel_ratio());
    const double width = Screen::width(), height = Screen::height();
    f.scale = std::min(f.cssWidth / width, f.cssHeight / height);
    f.offsetX = (f.cssWidth - width * f.scale) / 2;
    f.offsetY = (f.cssHeight - height * f.scale) / 2;
    return f;
  }
};

class WebCanvas : public Canvas {
 public:
  ScreenFit fit;

  void Clear(Color c) override {
    fit = ScreenFit::Measure();
    const int w = static_cast<int>(std::lround(fit.cssWidth * fit.dpr));
    const int h = static_cast<int>(std::lround(fit.cssHeight * fit.dpr));
    bv_begin(w, h, static_cast<float>(fit.scale * fit.dpr),
             static_cast<float>(fit.offsetX * fit.dpr), static_cast<float>(fit.offsetY * fit.dpr),
             c.r, c.g, c.b);
  }
  void FillRect(const Rect& r, Color c, float radius) override {
    if (c.a <= 0.004f || r.w <= 0 || r.h <= 0) return;
    bv_fill_rect(r.x, r.y, r.w, r.h, c.r, c.g, c.b, c.a, radius);
  }
  void StrokeRect(const Rect& r, Color c, float radius, float width) override {
    if (c.a <= 0.004f || width <= 0) return;
    bv_stroke_rect(r.x, r.y, r.w, r.h, c.r, c.g, c.b, c.a, radius, width);
  }
  void DrawImage(const Sprite& sprite, const Rect& src, const Rect& dst, Color tint,
                 float radius) override {
    if (!sprite.native || tint.a <= 0.004f) return;
    const int id = static_cast<int>(reinterpret_cast<std::intptr_t>(sprite.native.get()));
    bv_draw_image(id, src.x, src.y, src.w, src.h, dst.x, dst.y, dst.w, dst.h, tint.r, tint.g,
                  tint.b, tint.a, radius);
  }
  void DrawText(std::string_view utf8, Vec2 at, float size, FontFace font, bool bold,
                Color color) override {
    if (utf8.empty() || color.a <= 0.004f) return;
    bv_draw_text(utf8.data(), static_cast<int>(utf8.size()), at.x, at.y, size,
                 static_cast<int>(font), bold, color.r, color.g, color.b, color.a);
  }
  float MeasureText(std::string_view utf8, float size, FontFace font, bool bold) override {
    if (utf8.empty()) return 0;
    return bv_measure_text(utf8.data(), static_cast<int>(utf8.size()), size, static_cast<int>(font),
                           bold);
  }
  void PushClip(const Rect& r) override { bv_push_clip(r.x, r.y, r.w, r.h); }
  void PopClip() override { bv_pop_clip(); }
  void WantImage(const Sprite& sprite, const Rect& dst) override {
    if (!sprite.native) return;
    bv_want_image(static_cast<int>(reinterpret_cast<std::intptr_t>(sprite.native.get())), dst.x,
                  dst.y, dst.w, dst.h);
  }
};

namespace {

WebBackend* g_backend = nullptr;
// The offered text's box: where the game draws it, and who hears whether it was copied.
std::function<Rect()> g_offerArea;
Rect g_placedArea{-1, -1, -1, -1};
std::function<void(bool)> g_copied;

// Reference size of the offered text in its box.
constexpr float kOfferedTextSize = 34;
// Sprites by their browser-side image id, so that an arriving photo finds its sprite.
std::map<int, std::weak_ptr<Sprite>> g_pendingSprites;

class WebAudioDevice : public AudioDevice {
 public:
  void Play(int channel, const std::string& file) override { bv_play(channel, file.c_str()); }
  void Stop(int channel) override { bv_stop(channel); }
};
WebAudioDevice g_audio;

// A content file in the in-memory file system ("/content/level_0/image/1_h.jpg") and its
// address on the site ("content/level_0/image/1_h.jpg"): the photos are served beside the page.
std::string SiteAddress(const std::string& file) {
  const std::string& content = Application::contentPath();
  if (file.rfind(content + "/", 0) == 0) return "content/" + file.substr(content.size() + 1);
  return file;
}

// The picture is fetched once it is first drawn inside the screen (WantImage), so that the
// level selection fetches the pictures of the levels in view, not all of them.
std::shared_ptr<Sprite> DecodeLater(const std::string& file) {
  auto sprite = std::make_shared<Sprite>();
  sprite->file = file;
  const int id = bv_load_image(SiteAddress(file).c_str());
  // The id rides in the native handle; letting go of the sprite lets go of the browser's image.
  sprite->native =
      std::shared_ptr<void>(reinterpret_cast<void*>(static_cast<std::intptr_t>(id)), [](void* p) {
        const int image = static_cast<int>(reinterpret_cast<std::intptr_t>(p));
        g_pendingSprites.erase(image);
        bv_release_image(image);
      });
  g_pendingSprites[id] = sprite;
  return sprite;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  auto* b = static_cast<WebBackend*>(user);
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (b->touchId() >= 0) return false;
      b->SetMouseDown(true);
      b->OnPointer(PointerPhase::Down, static_cast<float>(e->clientX),
                   static_cast<float>(e->clientY), 0);
      return true;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      if (!b->mouseDown()) return false;
      b->OnPointer(PointerPhase::Move, static_cast<float>(e->clientX),
                   static_cast<float>(e->clientY), 0);
      return true;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (!b->mouseDown()) return false;
      b->SetMouseDown(false);
      b->OnPointer(PointerPhase::Up, static_cast<float>(e->clientX), static_cast<float>(e->clientY),
                   0);
      return true;
    default:
      return false;
  }
}

// Only the first finger drives the game; a second one is ignored until the first lifts.
// Handling the touch also keeps the browser from making a mouse click out of it.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  auto* b = static_cast<WebBackend*>(user);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const int id = static_cast<int>(t.identifier) + 1;
    const float x = static_cast<float>(t.clientX), y = static_cast<float>(t.clientY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (b->touchId() >= 0 || b->mouseDown()) continue;
      b->SetTouchId(id);
      b->OnPointer(PointerPhase::Down, x, y, id);
    } else if (b->TracksTouch(id)) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        b->OnPointer(PointerPhase::Move, x, y, id);
      } else {
        b->SetTouchId(-1);
        b->OnPointer(type == EMSCRIPTEN_EVENT_TOUCHEND ? PointerPhase::Up : PointerPhase::Cancel, x,
                     y, id);
      }
    }
  }
  return true;
}

EM_BOOL OnWheelEvent(int, const EmscriptenWheelEvent* e, void* user) {
  // Turn the browser's delta into wheel notches (one notch is about 100 pixels or 3 lines).
  double notches = e->deltaY;
  if (e->deltaMode == DOM_DELTA_PIXEL)
    notches /= 100;
  else if (e->deltaMode == DOM_DELTA_LINE)
    notches /= 3;
  static_cast<WebBackend*>(user)->OnWheel(static_cast<float>(e->mouse.clientX),
                                          static_cast<float>(e->mouse.clientY),
                                          static_cast<float>(-notches));
  return true;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* user) {
  if (e->repeat) return false;
  auto* b = static_cast<WebBackend*>(user);
  if (!std::strcmp(e->key, "Escape"))
    b->OnKey(Key::Escape);
  else if (!std::strcmp(e->key, "Enter"))
    b->OnKey(Key::Enter);
  else if (!std::strcmp(e->key, " "))
    b->OnKey(Key::Space);
  else if (!std::strcmp(e->key, "Backspace"))
    b->OnKey(Key::Backspace);
  else
    return false;
  return true;
}

EM_BOOL OnResizeEvent(int, const EmscriptenUiEvent*, void* user) {
  static_cast<WebBackend*>(user)->OnResize();
  return false;
}

}  // namespace

WebBackend::WebBackend(Engine& engine) : engine_(engine), canvas_(std::make_unique<WebCanvas>()) {}

WebBackend::~WebBackend() {
  if (g_backend == this) {
    g_backend = nullptr;
    Resources::SetImageDecoder(nullptr);
    AudioDevice::Install(nullptr);
    SetAfterWriteHook(nullptr);
    Log::ClearSink();
    Application::SetURLOpener(nullptr);
    SetTextExchange({});
    g_offerArea = nullptr;
    g_copied = nullptr;
  }
}

bool WebBackend::Init(const BackendOptions&) {
  g_backend = this;
  bv_attach();
  Resources::SetImageDecoder(DecodeLater);
  AudioDevice::Install(&g_audio);
  // Each line reaches the console at its own level (and nowhere else: the page has no stderr).
  Log::SetSink(
      [](LogLevel level, std::string_view line) {
        bv_log(level == LogLevel::Error ? 1 : 0, line.data(), static_cast<int>(line.size()));
      },
      true);
  // The save folder is an in-memory copy of the browser's storage: store it after each write.
  SetAfterWriteHook([](const std::string& path) {
    const std::string& data = Application::persistentDataPath();
    if (path.rfind(data + "/", 0) == 0) bv_persist();
  });
  Application::SetURLOpener([](const std::string& url) { bv_open_url(url.c_str()); });
  SetTextExchange({[](const std::string& file, const std::string& text, std::function<Rect()> area,
                      std::function<void(bool)> copied) {
                     g_offerArea = std::move(area);
                     g_placedArea = {-1, -1, -1, -1};
                     g_copied = std::move(copied);
                     bv_offer_text(file.c_str(), text.c_str());
                   },
                   [] {
                     g_offerArea = nullptr;
                     g_copied = nullptr;
                     bv_withdraw_text();
                   },
                   [](const TextRequest& r) {
                     bv_request_text(r.fileName.c_str(), r.hint.c_str(), r.chooseFile.c_str(),
                                     r.ok.c_str(), r.cancel.c_str());
                   }});
  emscripten_set_mousedown_callback("#canvas", this, true, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
  emscripten_set_touchstart_callback("#canvas", this, true, OnTouch);
  emscripten_set_touchmove_callback("#canvas", this, true, OnTouch);
  emscripten_set_touchend_callback("#canvas", this, true, OnTouch);
  emscripten_set_touchcancel_callback("#canvas", this, true, OnTouch);
  emscripten_set_wheel_callback("#canvas", this, true, OnWheelEvent);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKeyDown);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnResizeEvent);
  canvas_->fit = ScreenFit::Measure();
  return true;
}

Canvas& WebBackend::canvas() {
  return *canvas_;
}

void WebBackend::Present() {
  if (!g_offerArea) return;
  const Rect area = g_offerArea();
  if (area == g_placedArea) return;
  g_placedArea = area;
  const Rect css = ToCanvasPixels(area);
  const float scale = area.w > 0 ? css.w / area.w : 1;
  bv_place_text_box(css.x, css.y, css.w, css.h, kOfferedTextSize * scale);
}

void WebBackend::OnTextCopied(bool copied) {
  if (g_copied) g_copied(copied);
  engine_.dirty = true;
  Wake();
}

bool WebBackend::PumpEvents(Engine&, double) {
  return true;
}

bool WebBackend::SavePNG(const std::string& file) {
  return bv_save_png(file.c_str(), static_cast<int>(Screen::width()),
                     static_cast<int>(Screen::height())) == 1;
}

void WebBackend::FitScreen() {
  double w = 0, h = 0;
  if (emscripten_get_element_css_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS)
    Screen::SetSize(Screen::SizeFor(w, h));
}

void WebBackend::Wake() {
  if (wake_) wake_();
}

Vec2 WebBackend::ToReference(float clientX, float clientY) const {
  const ScreenFit f = ScreenFit::Measure();
  const double x = clientX - bv_canvas_left(), y = clientY - bv_canvas_top();
  return {static_cast<float>((x - f.offsetX) / f.scale),
          static_cast<float>((y - f.offsetY) / f.scale)};
}

Rect WebBackend::ToCanvasPixels(const Rect& r) const {
  const ScreenFit f = ScreenFit::Measure();
  return {static_cast<float>(f.offsetX + r.x * f.scale),
          static_cast<float>(f.offsetY + r.y * f.scale), static_cast<float>(r.w * f.scale),
          static_cast<float>(r.h * f.scale)};
}

int WebBackend::photosLoading() const {
  return bv_photos_loading();
}

void WebBackend::Leave() {
  bv_leave();
}

void WebBackend::SetBackLeaves(bool leaves) {
  bv_back_leaves(leaves ? 1 : 0);
}

void WebBackend::OnImageLoaded(int id, int width, int height) {
  auto it = g_pendingSprites.find(id);
  if (it == g_pendingSprites.end()) return;
  if (auto sprite = it->second.lock()) {
    sprite->width = width;
    sprite->height = height;
  }
  g_pendingSprites.erase(it);
  engine_.dirty = true;
  Wake();
}

void WebBackend::OnImageFailed(int id) {
  auto it = g_pendingSprites.find(id);
  if (it == g_pendingSprites.end()) return;
  // The screen goes on without the picture. The sprite stays known by its id: the browser half
  // draws a notice in its place and fetches it again when the network comes back, and then
  // OnImageLoaded gives it its size. Until then it has the shape of a typical photo (3:2), so
  // that the notice is drawn and the screen keeps the layout a photo would give it.
  if (auto sprite = it->second.lock()) {
    Log::Error("photo could not be loaded: " + SiteAddress(sprite->file));
    if (sprite->width <= 0 || sprite->height <= 0) {
      sprite->width = 3;
      sprite->height = 2;
    }
  } else {
    g_pendingSprites.erase(it);
  }
  engine_.dirty = true;
  Wake();
}

void WebBackend::OnKey(Key key) {
  engine_.PushKey(key);
  Wake();
}

void WebBackend::OnPointer(PointerPhase phase, float clientX, float clientY, int pointerId) {
  engine_.PushPointer({phase, ToReference(clientX, clientY), pointerId});
  Wake();
}

void WebBackend::OnWheel(float clientX, float clientY, float notches) {
  engine_.PushWheel(ToReference(clientX, clientY), notches);
  Wake();
}

void WebBackend::OnResize() {
  engine_.dirty = true;
  Wake();
}

}  // namespace platform

extern "C" {
EMSCRIPTEN_KEEPALIVE void brivolan_image_loaded(int id, int width, int height) {
  if (platform::g_backend) platform::g_backend->OnImageLoaded(id, width, height);
}
EMSCRIPTEN_KEEPALIVE void brivolan_image_failed(int id) {
  if (platform::g_backend) platform::g_backend->OnImageFailed(id);
}
EMSCRIPTEN_KEEPALIVE void brivolan_text_copied(int copied) {
  if (platform::g_backend) platform::g_backend->OnTextCopied(copied != 0);
}
// The page's back navigation arrives here as the back key.
EMSCRIPTEN_KEEPALIVE void brivolan_back() {
  if (platform::g_backend) platform::g_backend->OnKey(platform::Key::Escape);
}
}
