/*
 * Runs the engine inside a web page: draws on the page's canvas, feeds browser input to the engine
 * and supplies sound, storage, links and text exchange through small JavaScript bridges. Init
 * installs these services and the event callbacks. During a frame WebCanvas only records commands,
 * starting with Clear, and Present has Play compare them with the previous frame and repaint the
 * regions that differ. Events and finished downloads come in between frames, change engine or
 * sprite state and call Wake. The exported C functions at the end reach the backend through
 * g_backend, which is null when none is active.
 */
#include "platform/backend/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "platform/io/TextExchange.h"
#include "platform/ui/Audio.h"
#include "platform/ui/Damage.h"
#include "platform/ui/Haptics.h"

// clang-format off
EM_JS(void, bv_attach, (), {
  BrivolanWeb.attach(document.getElementById('canvas'));
});
// A result of 1 makes Play repaint the whole canvas, since the pixels of the previous frame can
// then no longer be built upon.
EM_JS(int, bv_frame, (int w, int h, float scale, float ox, float oy), {
  return BrivolanWeb.frame(w, h, scale, ox, oy) ? 1 : 0;
});
// The rect is in whole device pixels, unlike the drawing calls below, which take reference units.
EM_JS(void, bv_region, (int x, int y, int w, int h, float r, float g, float b), {
  BrivolanWeb.region(x, y, w, h, r, g, b);
});
EM_JS(void, bv_end_region, (), { BrivolanWeb.endRegion(); });
EM_JS(void, bv_clip_to, (float x, float y, float w, float h), { BrivolanWeb.clipTo(x, y, w, h); });
EM_JS(void, bv_unclip, (), { BrivolanWeb.unclip(); });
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
// The length is passed along because the text comes from a string_view, which need not end in a
// null byte.
EM_JS(float, bv_measure_text, (const char* text, int length, float size, int face, int bold), {
  return BrivolanWeb.measureText(UTF8ToString(text, length), size, face, bold);
});
EM_JS(void, bv_clip_rounded, (float x, float y, float w, float h, float radius), {
  BrivolanWeb.clipRounded(x, y, w, h, radius);
});
// Shifting by 2 turns a byte address into an index of the 32-bit heap arrays: address 4096 is
// element 1024. Each point takes two floats, hence 2 * total. subarray makes a view of the heap
// and not a copy, so the page must be done with it when the call returns.
EM_JS(void, bv_fill_path, (const float* points, const int* counts, int contours, int total, float r, float g, float b, float a), {
  BrivolanWeb.fillPath(HEAPF32.subarray(points >> 2, (points >> 2) + 2 * total),
                       HEAP32.subarray(counts >> 2, (counts >> 2) + contours), r, g, b, a);
});
// Not every browser has navigator.vibrate, and calling it unchecked would throw.
EM_JS(void, bv_vibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});
EM_JS(void, bv_want_image, (int id, float x, float y, float w, float h), {
  BrivolanWeb.wantImage(id, x, y, w, h);
});
// Returns the image's id straight away. The picture's fate is reported later under the same id,
// through brivolan_image_loaded or brivolan_image_failed.
EM_JS(int, bv_load_image, (const char* url), {
  return BrivolanWeb.imageOnDemand(UTF8ToString(url),
      function(id, w, h) { Module._brivolan_image_loaded(id, w, h); },
      function(id, why) { console.info('photo ' + id + ': ' + why); Module._brivolan_image_failed(id); });
});
EM_JS(void, bv_release_image, (int id), { BrivolanWeb.releaseImage(id); });
EM_JS(int, bv_photos_loading, (), { return BrivolanWeb.photosLoading(); });
// Exceptions are caught here and become 0, which SavePNG reports as false.
EM_JS(int, bv_save_png, (const char* file, int w, int h), {
  try {
    FS.writeFile(UTF8ToString(file), BrivolanWeb.snapshotPNG(w, h));
    return 1;
  } catch (e) {
    console.error('picture not saved: ' + e);
    return 0;
  }
});
// The sound file lives in Emscripten's in-memory file system, so the page is given a function to
// read it from there instead of an address to fetch.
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
// The page object is optional: on a page that does not define it, this and the next call do
// nothing.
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
// The strings are converted before the page gets them, because the pointers belong to the caller's
// request and may not outlive this call.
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

  // Takes the smaller of the two ratios so that the whole reference screen fits. A 400 x 200
  // screen on an 800 x 600 canvas gets min(2, 3) = 2, offsetX 0 and offsetY (600 - 400) / 2 = 100.
  // When the canvas has no size yet, the default size stands in, which keeps the scale above zero
  // for the division in ToReference.
  static ScreenFit Measure() {
    ScreenFit f;
    double w = 0, h = 0;
    if (emscripten_get_element_css_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS && w > 0 &&
        h > 0) {
      f.cssWidth = w;
      f.cssHeight = h;
    }
    // A zoomed-out browser can report a ratio under 1. The canvas still gets at least one device
    // pixel per CSS pixel.
    f.dpr = std::max(1.0, emscripten_get_device_pixel_ratio());
    const double width = Screen::width(), height = Screen::height();
    f.scale = std::min(f.cssWidth / width, f.cssHeight / height);
    f.offsetX = (f.cssWidth - width * f.scale) / 2;
    f.offsetY = (f.cssHeight - height * f.scale) / 2;
    return f;
  }
};

// Records what the painter draws; Play then repaints, on the page's canvas, only where this
// frame draws differently from the last one (see Damage.h), since the canvas keeps its pixels.
class WebCanvas : public Canvas {
 public:
  // Measured in Clear and used by Play, so that a frame is played with the fit it was recorded
  // under.
  ScreenFit fit;

  // Starts a new recording and throws the old one away, so it has to come before the frame's other
  // draws. It also resets the recording clip to the full screen, which drops any push left without
  // its pop.
  void Clear(Color c) override {
    fit = ScreenFit::Measure();
    frame_.clear();
    recordingClips_.clear();
    recordingClip_ = {0, 0, static_cast<float>(Screen::width()),
                      static_cast<float>(Screen::height())};
    Command command;
    command.kind = Command::Clear;
    command.color = c;
    frame_.push_back(std::move(command));
  }
  void FillRect(const Rect& r, Color c, float radius) override {
    // Draws that would hardly show are left out here, so they cost nothing in Play and cannot
    // cause a repaint.
    if (c.a <= 0.004f || r.w <= 0 || r.h <= 0) return;
    Command command;
    command.kind = Command::Fill;
    command.rect = r;
    command.color = c;
    command.radius = radius;
    frame_.push_back(std::move(command));
  }
  void StrokeRect(const Rect& r, Color c, float radius, float width) override {
    if (c.a <= 0.004f || width <= 0) return;
    Command command;
    command.kind = Command::Stroke;
    command.rect = r;
    command.color = c;
    command.radius = radius;
    command.width = width;
    frame_.push_back(std::move(command));
  }
  void DrawImage(const Sprite& sprite, const Rect& src, const Rect& dst, Color tint,
                 float radius) override {
    if (!sprite.native || tint.a <= 0.004f) return;
    Command command;
    command.kind = Command::Image;
    // The handle is not an address: DecodeLater stores the browser's image id in it, and it must
    // not be dereferenced.
    command.image = static_cast<int>(reinterpret_cast<std::intptr_t>(sprite.native.get()));
    // The size takes part in the fingerprint. A photo that arrives changes its sprite's size but
    // not its id, and this is what makes Play repaint its place. The cast to 32 bits keeps the
    // height out of the upper half.
    command.imageSize =
        static_cast<std::uint64_t>(sprite.width) << 32 | static_cast<std::uint32_t>(sprite.height);
    command.src = src;
    command.rect = dst;
    command.color = tint;
    command.radius = radius;
    frame_.push_back(std::move(command));
  }
  void DrawText(std::string_view utf8, Vec2 at, float size, FontFace font, bool bold,
                Color color) override {
    if (utf8.empty() || color.a <= 0.004f) return;
    Command command;
    command.kind = Command::Text;
    command.text = std::string(utf8);
    command.rect = {at.x, at.y, MeasureText(utf8, size, font, bold), size};
    command.size = size;
    command.font = font;
    command.bold = bold;
    command.color = color;
    frame_.push_back(std::move(command));
  }
  // Asking the page to measure is a call into JavaScript, so widths are cached by text, size, face
  // and weight. The separator keeps the text apart from the size: "Go" at 34 begins its key with
  // "Go", the separator and "34.000000".
  float MeasureText(std::string_view utf8, float size, FontFace font, bool bold) override {
    if (utf8.empty()) return 0;
    std::string key(utf8);
    key += '\x1f';
    key += std::to_string(size);
    key += static_cast<char>('0' + static_cast<int>(font));
    key += bold ? 'b' : 'r';
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    const float width = bv_measure_text(utf8.data(), static_cast<int>(utf8.size()), size,
                                        static_cast<int>(font), bold);
    // The cache is emptied in one go once it holds more than 8192 widths, which bounds its memory
    // without tracking use.
    if (widths_.size() > 8192) widths_.clear();
    widths_.emplace(std::move(key), width);
    return width;
  }
  // The clip is kept twice: recordingClip_ serves WantImage while the frame is recorded, and the
  // command lets Play rebuild the same nesting later.
  void PushClip(const Rect& r) override {
    recordingClips_.push_back(recordingClip_);
    recordingClip_ = recordingClip_.Intersect(r);
    Command command;
    command.kind = Command::PushClip;
    command.rect = r;
    frame_.push_back(std::move(command));
  }
  void PushRoundedClip(const Rect& r, float radius) override {
    PushClip(r);
    // Relies on PushClip having just appended its command as the last one. The recording clip
    // stays the plain rect, so WantImage ignores the rounding.
    frame_.back().radius = radius;
  }
  void FillPath(const std::vector<std::vector<Vec2>>& contours, Color c) override {
    if (c.a <= 0.004f) return;
    Command command;
    command.kind = Command::Path;
    command.color = c;
    // The box starts inside out so that the first point sets all four sides. Contours of fewer
    // than 3 points enclose nothing and are skipped in both `points` and `counts`, which must stay
    // in step: two triangles give 12 floats and the counts 3, 3.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& contour : contours) {
      if (contour.size() < 3) continue;
      for (const Vec2& p : contour) {
        command.points.push_back(p.x);
        command.points.push_back(p.y);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
      }
      command.counts.push_back(static_cast<int>(contour.size()));
    }
    if (command.counts.empty()) return;
    command.rect = {x0, y0, x1 - x0, y1 - y0};
    frame_.push_back(std::move(command));
  }
  // A pop without a push leaves the clip as it is. The command is recorded anyway, and Play
  // ignores it in the same way.
  void PopClip() override {
    if (!recordingClips_.empty()) {
      recordingClip_ = recordingClips_.back();
      recordingClips_.pop_back();
    }
    Command command;
    command.kind = Command::PopClip;
    frame_.push_back(std::move(command));
  }

  // The clip in force while recording decides whether a picture not arrived yet shows.
  void WantImage(const Sprite& sprite, const Rect& dst) override {
    if (!sprite.native) return;
    // Only the part inside the clip decides whether the picture is asked for, but the page is
    // given the full target rect.
    const Rect seen = dst.Intersect(recordingClip_);
    if (seen.w <= 0 || seen.h <= 0) return;
    bv_want_image(static_cast<int>(reinterpret_cast<std::intptr_t>(sprite.native.get())), dst.x,
                  dst.y, dst.w, dst.h);
  }

  // Repaints what changed since the last Play; everything when `whole` or the canvas changed.
  void Play(bool whole);
  double repaintedShare() const { return repaintedShare_; }

 private:
  struct Command {
    enum Kind { Clear, Fill, Stroke, Image, Text, PushClip, PopClip, Path } kind = Clear;
    Rect rect;  // reference pixels; a text's top-left and its measured width and size
    Rect src;
    Color color;
    float radius = 0, width = 0, size = 0;
    FontFace font = FontFace::Body;
    bool bold = false;
    int image = 0;
    std::uint64_t imageSize = 0;
    std::string text;
    std::vector<float> points;  // a path's contours, x and y one after the other
    std::vector<int> counts;    // how many points each contour has
  };
  // A clip's rounded corners: the innermost rounded clip an item is drawn in, if any.
  struct Rounded {
    Rect rect;
    float radius = 0;
    bool operator==(const Rounded&) const = default;
  };
  // Points into frame_, so it is good only until the next Clear empties or refills that list.
  struct Item {
    const Command* command;
    Rect clip;  // reference pixels
    Rounded rounded;
  };
  void Draw(const Command& c);

  std::vector<Command> frame_;
  Rect recordingClip_;  // the clip in force while the frame is recorded, and the ones it is in
  std::vector<Rect> recordingClips_;
  std::unordered_map<std::string, float> widths_;
  // What the last Play drew and what this one draws, as fingerprints with device bounds. While
  // Play runs, current_[i] describes items_[i].
  std::vector<PaintedItem> previous_, current_;
  std::vector<Item> items_;
  // Canvas size and transform of the last Play. The zeros it starts with match no real scale, so
  // the first Play repaints everything.
  int width_ = 0, height_ = 0;
  double scale_ = 0, offsetX_ = 0, offsetY_ = 0;
  double repaintedShare_ = 0;
};

namespace {
// A reference rect on the canvas's device pixels, grown to whole pixels and by one more for
// the anti-aliased edge.
Rect DeviceBounds(const Rect& r, double scale, double ox, double oy) {
  // With scale 1.5 and no offset, x 10 and width 5 cover 15 to 22.5, which grows to 14 up to 24.
  const double x0 = std::floor(ox + r.x * scale) - 1, y0 = std::floor(oy + r.y * scale) - 1;
  const double x1 = std::ceil(ox + (r.x + r.w) * scale) + 1;
  const double y1 = std::ceil(oy + (r.y + r.h) * scale) + 1;
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
          static_cast<float>(y1 - y0)};
}
std::uint64_t ColorBits(Color c) {
  Fingerprint f;
  return f.Add(c.r).Add(c.g).Add(c.b).Add(c.a).value();
}
}  // namespace

// Works in three passes: it turns the recorded commands into items with their clip, fingerprint
// and bounds, finds the regions where these differ from the previous frame, then redraws within
// each region the items that touch it, in recorded order.
void WebCanvas::Play(bool whole) {
  const int w = static_cast<int>(std::lround(fit.cssWidth * fit.dpr));
  const int h = static_cast<int>(std::lround(fit.cssHeight * fit.dpr));
  const double scale = fit.scale * fit.dpr, ox = fit.offsetX * fit.dpr, oy = fit.offsetY * fit.dpr;
  const bool cleared = bv_frame(w, h, static_cast<float>(scale), static_cast<float>(ox),
                                static_cast<float>(oy)) != 0;
  // Damage is only meaningful against pixels drawn with the same size and transform. If either
  // changed, or the page cleared the canvas, the old pixels cannot be kept.
  if (cleared || w != width_ || h != height_ || scale != scale_ || ox != offsetX_ || oy != offsetY_)
    whole = true;
  width_ = w;
  height_ = h;
  scale_ = scale;
  offsetX_ = ox;
  offsetY_ = oy;

  // Every visible draw: its fingerprint and the device pixels it can touch.
  const Rect canvasRect{0, 0, static_cast<float>(w), static_cast<float>(h)};
  const Rect screen{0, 0, static_cast<float>(Screen::width()),
                    static_cast<float>(Screen::height())};
  std::vector<Rect> clips;
  std::vector<Rounded> roundeds;
  Rect clip = screen;
  Rounded rounded;
  items_.clear();
  current_.clear();
  Color background = Color::Black();
  // Clips are resolved here, so each item carries its own and can later be drawn without the items
  // before it.
  for (const Command& c : frame_) {
    if (c.kind == Command::PushClip) {
      clips.push_back(clip);
      roundeds.push_back(rounded);
      clip = clip.Intersect(c.rect);
      // A plain clip inside a rounded one keeps the outer rounding, while a rounded one replaces
      // it.
      if (c.radius > 0) rounded = {c.rect, c.radius};
      continue;
    }
    if (c.kind == Command::PopClip) {
      if (!clips.empty()) {
        clip = clips.back();
        clips.pop_back();
        rounded = roundeds.back();
        roundeds.pop_back();
      }
      continue;
    }
    // Whatever can change an item's pixels has to go into its fingerprint. A property left out
    // would let a changed item pass for the same one, and its old pixels would stay on the canvas.
    // This holds for a new Command field too.
    Fingerprint f;
    f.Add(static_cast<std::uint64_t>(c.kind)).Add(ColorBits(c.color));
    Rect bounds;
    if (c.kind == Command::Clear) {
      background = c.color;
      bounds = canvasRect;
    } else {
      Rect area = c.rect;
      if (c.kind == Command::Text) {
        // The glyphs may reach past the measured width and the line box (accents, tails).
        area = {c.rect.x - c.size * 0.5f, c.rect.y - c.size * 0.5f, c.rect.w + c.size,
                c.size * 2.2f};
        // The shift leaves the lowest bit free for the weight, so each pair of face and weight
        // gives its own number.
        f.Add(c.text).Add(c.size).Add(static_cast<std::uint64_t>(c.font) << 1 | c.bold);
      }
      if (c.kind == Command::Image)
        f.Add(static_cast<std::uint64_t>(c.image)).Add(c.imageSize).Add(c.src);
      if (c.kind == Command::Path) {
        for (float v : c.points) f.Add(v);
        for (int n : c.counts) f.Add(static_cast<std::uint64_t>(n));
      }
      // The clip counts as well, since an item that stays put looks different when its clip moves.
      f.Add(c.rect).Add(c.radius).Add(c.width).Add(clip).Add(rounded.rect).Add(rounded.radius);
      const Rect visible = area.Intersect(clip);
      // A draw that is clipped away gets no entry. If it was visible in the previous frame, its
      // absence from current_ is what shows the change.
      if (visible.w <= 0 || visible.h <= 0) continue;
      bounds = DeviceBounds(visible, scale, ox, oy).Intersect(canvasRect);
    }
    if (bounds.w <= 0 || bounds.h <= 0) continue;
    // The two lists are filled together, because the loops below use one index for both.
    items_.push_back({&c, clip, rounded});
    current_.push_back({f.value(), bounds});
  }

  std::vector<Rect> damage;
  if (!whole) {
    damage = FindDamage(previous_, current_, 6);
    // The browser anti-aliases a rounded shape differently when a repainted rect cuts through
    // it: a rect that reaches a small rounded shape takes all of it.
    const double small = w * h / 8.0;
    std::vector<Rect> rounded;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      // Small means at most an eighth of the canvas: 60000 pixels on an 800 x 600 one. Larger
      // rounded shapes may be cut, as taking them whole would repaint too much.
      const Rect& b = current_[i].bounds;
      if (items_[i].command->radius > 0 && static_cast<double>(b.w) * b.h <= small)
        rounded.push_back(b);
    }
    TakeWholeWhereReached(damage, rounded, 6, 0.7 * w * h);
    // Beyond 70 percent of the canvas, 336000 of 480000 pixels at 800 x 600, a single full repaint
    // replaces the separate regions.
    whole = Area(damage) > 0.7 * w * h;
  }
  if (whole) damage = {canvasRect};
  double area = 0;
  for (const Rect& d : damage) {
    const Rect region = d.Intersect(canvasRect);
    if (region.w <= 0 || region.h <= 0) continue;
    area += static_cast<double>(region.w) * region.h;
    // The background colour goes in with the region and does the work of the Clear command, which
    // the item loop therefore skips.
    bv_region(static_cast<int>(region.x), static_cast<int>(region.y), static_cast<int>(region.w),
              static_cast<int>(region.h), background.r, background.g, background.b);
    // Null means that only the region itself limits drawing. Neighbouring items with the same clip
    // share one setting, so the page's clip is changed only when it differs.
    const Item* applied = nullptr;  // the item whose clip is in force
    const auto unclip = [&] {
      if (!applied) return;
      // A rounded clip was set on top of its plain rect, so it takes two calls to undo.
      if (applied->rounded.radius > 0) bv_unclip();
      bv_unclip();
      applied = nullptr;
    };
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const Rect meet = current_[i].bounds.Intersect(region);
      if (meet.w <= 0 || meet.h <= 0 || items_[i].command->kind == Command::Clear) continue;
      const Item& item = items_[i];
      // With no clip applied, an item matches only if it is clipped to the full screen without
      // rounding.
      const bool same = applied ? applied->clip == item.clip && applied->rounded == item.rounded
                                : item.clip == screen && item.rounded.radius <= 0;
      if (!same) {
        unclip();
        if (!(item.clip == screen) || item.rounded.radius > 0) {
          bv_clip_to(item.clip.x, item.clip.y, item.clip.w, item.clip.h);
          if (item.rounded.radius > 0)
            bv_clip_rounded(item.rounded.rect.x, item.rounded.rect.y, item.rounded.rect.w,
                            item.rounded.rect.h, item.rounded.radius);
          applied = &item;
        }
      }
      Draw(*item.command);
    }
    // The last item's clip has to be undone before the region that surrounds it is closed.
    unclip();
    bv_end_region();
  }
  repaintedShare_ = area / (static_cast<double>(w) * h);
  // Makes this frame the one the next Play compares with, and passes the old list back for its
  // storage to be reused.
  previous_.swap(current_);
}

// Passes one command to the page in reference units. Play has already dealt with Clear and the
// clip commands, so they fall through to the default.
void WebCanvas::Draw(const Command& c) {
  const Rect& r = c.rect;
  switch (c.kind) {
    case Command::Fill:
      bv_fill_rect(r.x, r.y, r.w, r.h, c.color.r, c.color.g, c.color.b, c.color.a, c.radius);
      break;
    case Command::Stroke:
      bv_stroke_rect(r.x, r.y, r.w, r.h, c.color.r, c.color.g, c.color.b, c.color.a, c.radius,
                     c.width);
      break;
    case Command::Image:
      bv_draw_image(c.image, c.src.x, c.src.y, c.src.w, c.src.h, r.x, r.y, r.w, r.h, c.color.r,
                    c.color.g, c.color.b, c.color.a, c.radius);
      break;
    case Command::Path:
      // `points` holds x and y separately, so the number of points is half its size.
      bv_fill_path(c.points.data(), c.counts.data(), static_cast<int>(c.counts.size()),
                   static_cast<int>(c.points.size() / 2), c.color.r, c.color.g, c.color.b,
                   c.color.a);
      break;
    case Command::Text:
      bv_draw_text(c.text.data(), static_cast<int>(c.text.size()), r.x, r.y, c.size,
                   static_cast<int>(c.font), c.bold, c.color.r, c.color.g, c.color.b, c.color.a);
      break;
    default:
      break;
  }
}

namespace {

// The backend whose Init ran last. The exported functions have no other way to find it and must
// check it for null.
WebBackend* g_backend = nullptr;
// The offered text's box: where the game draws it, and who hears whether it was copied.
std::function<Rect()> g_offerArea;
// No real area is expected at -1, so the first Present after an offer places the box.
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
// Lives as long as the program, because AudioDevice::Install is given its address.
WebAudioDevice g_audio;

// A content file in the in-memory file system ("/content/level_0/image/1_h.jpg") and its
// address on the site ("content/level_0/image/1_h.jpg"): the photos are served beside the page.
std::string SiteAddress(const std::string& file) {
  // The slash belongs to the test: without it a folder whose name merely begins like the content
  // folder would match. Other paths are returned unchanged.
  const std::string& content = Application::contentPath();
  if (file.rfind(content + "/", 0) == 0) return "content/" + file.substr(content.size() + 1);
  return file;
}

// The picture is fetched once it is first drawn inside the screen (WantImage), so that the
// level selection fetches the pictures of the levels in view, not all of them.
std::shared_ptr<Sprite> DecodeLater(const std::string& file) {
  // Hands the sprite back at once, while its picture is still to come. OnImageLoaded fills in the
  // size later.
  auto sprite = std::make_shared<Sprite>();
  sprite->file = file;
  const int id = bv_load_image(SiteAddress(file).c_str());
  // The id rides in the native handle; letting go of the sprite lets go of the browser's image.
  sprite->native =
      std::shared_ptr<void>(reinterpret_cast<void*>(static_cast<std::intptr_t>(id)), [](void* p) {
        // Runs when the last holder of the handle lets go. The id is forgotten first, so a late
        // answer from the page finds no sprite and is dropped.
        const int image = static_cast<int>(reinterpret_cast<std::intptr_t>(p));
        g_pendingSprites.erase(image);
        bv_release_image(image);
      });
  // Held weakly, since a strong reference here would keep the sprite, and with it the browser's
  // image, alive forever.
  g_pendingSprites[id] = sprite;
  return sprite;
}

// Sends the left button to the engine as pointer 0. Returning true tells the browser that the
// event was handled, and false leaves it to the page.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  auto* b = static_cast<WebBackend*>(user);
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      // A finger already drives the game, and mixing in a mouse press would give the engine two
      // pointers at once.
      if (b->touchId() >= 0) return false;
      b->SetMouseDown(true);
      b->OnPointer(PointerPhase::Down, static_cast<float>(e->clientX),
                   static_cast<float>(e->clientY), 0);
      return true;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      // Moves and releases arrive for the whole window, so those without a press on the canvas are
      // dropped here.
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
    // The list also holds fingers that did not cause this event, so they are passed over.
    if (!t.isChanged) continue;
    // Browser identifiers may start at 0. Adding 1 keeps the first finger apart from the mouse,
    // which uses pointer id 0.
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
        // The finger is let go before the engine hears of it, so the next touch is free to start.
        // A touch the browser breaks off is reported as Cancel and not as Up.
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
  // The browser counts scrolling down as positive and the engine gets it negative: a deltaY of 100
  // pixels becomes -1. A delta in pages is passed on as that many notches.
  static_cast<WebBackend*>(user)->OnWheel(static_cast<float>(e->mouse.clientX),
                                          static_cast<float>(e->mouse.clientY),
                                          static_cast<float>(-notches));
  return true;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* user) {
  // Holding a key down gives one press, not a stream of them.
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

// False leaves the resize to the page's own handlers as well.
EM_BOOL OnResizeEvent(int, const EmscriptenUiEvent*, void* user) {
  static_cast<WebBackend*>(user)->OnResize();
  return false;
}

}  // namespace

WebBackend::WebBackend(Engine& engine) : engine_(engine), canvas_(std::make_unique<WebCanvas>()) {}

WebBackend::~WebBackend() {
  // Only the backend that is still current takes its services down. If a later one has run Init,
  // the hooks are that one's and stay in place.
  if (g_backend == this) {
    g_backend = nullptr;
    Resources::SetImageDecoder(nullptr);
    AudioDevice::Install(nullptr);
    Haptics::Install(nullptr);
    SetAfterWriteHook(nullptr);
    Log::ClearSink();
    Application::SetURLOpener(nullptr);
    SetTextExchange({});
    g_offerArea = nullptr;
    g_copied = nullptr;
  }
}

bool WebBackend::Init(const BackendOptions& options) {
  // Set first, so that the exported functions can already reach this backend when the page calls
  // back.
  g_backend = this;
  repaintWhole_ = options.repaintWhole;
  bv_attach();
  Resources::SetImageDecoder(DecodeLater);
  AudioDevice::Install(&g_audio);
  // Each line reaches the console at its own level (and nowhere else: the page has no stderr).
  Log::SetSink(
      [](LogLevel level, std::string_view line) {
        bv_log(level == LogLevel::Error ? 1 : 0, line.data(), static_cast<int>(line.size()));
      },
      true);
  Haptics::Install([](int milliseconds) { bv_vibrate(milliseconds); });
  // The save folder is an in-memory copy of the browser's storage: store it after each write.
  SetAfterWriteHook([](const std::string& path) {
    // Only writes below the save folder are stored. The slash keeps out a sibling folder with a
    // longer name.
    const std::string& data = Application::persistentDataPath();
    if (path.rfind(data + "/", 0) == 0) bv_persist();
  });
  Application::SetURLOpener([](const std::string& url) { bv_open_url(url.c_str()); });
  SetTextExchange({[](const std::string& file, const std::string& text, std::function<Rect()> area,
                      std::function<void(bool)> copied) {
                     g_offerArea = std::move(area);
                     // Forgets where the last box was, so Present places the new one even if its
                     // area is the same.
                     g_placedArea = {-1, -1, -1, -1};
                     g_copied = std::move(copied);
                     bv_offer_text(file.c_str(), text.c_str());
                   },
                   [] {
                     // An empty area stops Present from placing the box, and an empty callback
                     // makes a late copy report harmless to the caller that has gone.
                     g_offerArea = nullptr;
                     g_copied = nullptr;
                     bv_withdraw_text();
                   },
                   [](const TextRequest& r) {
                     bv_request_text(r.fileName.c_str(), r.hint.c_str(), r.chooseFile.c_str(),
                                     r.ok.c_str(), r.cancel.c_str());
                   }});
  emscripten_set_mousedown_callback("#canvas", this, true, OnMouse);
  // Listening on the window and not on the canvas lets a drag go on, and end, outside the canvas.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
  emscripten_set_touchstart_callback("#canvas", this, true, OnTouch);
  emscripten_set_touchmove_callback("#canvas", this, true, OnTouch);
  emscripten_set_touchend_callback("#canvas", this, true, OnTouch);
  emscripten_set_touchcancel_callback("#canvas", this, true, OnTouch);
  emscripten_set_wheel_callback("#canvas", this, true, OnWheelEvent);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKeyDown);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnResizeEvent);
  // Gives the canvas a measured fit before the first Clear takes one.
  canvas_->fit = ScreenFit::Measure();
  return true;
}

Canvas& WebBackend::canvas() {
  return *canvas_;
}

void WebBackend::Present() {
  canvas_->Play(repaintWhole_ || repaintWholeOnce_);
  // A single request covers one frame, while repaintWhole_ stays in force until it is set again.
  repaintWholeOnce_ = false;
  if (!g_offerArea) return;
  const Rect area = g_offerArea();
  // The box is moved only when its area in reference units changes.
  if (area == g_placedArea) return;
  g_placedArea = area;
  const Rect css = ToCanvasPixels(area);
  // The text grows with the box: an area 200 wide shown 100 CSS pixels wide has scale 0.5, so its
  // font is 17 pixels. An area without width uses 1 to avoid dividing by zero.
  const float scale = area.w > 0 ? css.w / area.w : 1;
  bv_place_text_box(css.x, css.y, css.w, css.h, kOfferedTextSize * scale);
}

void WebBackend::OnTextCopied(bool copied) {
  if (g_copied) g_copied(copied);
  // The answer comes outside a frame, so the engine has to be marked and woken for any change to
  // be drawn.
  engine_.dirty = true;
  Wake();
}

PaintStats WebBackend::paintStats() const {
  // Only the repainted share is measured here, and the other two figures are reported as 0.
  return {canvas_->repaintedShare(), 0, 0};
}

bool WebBackend::PumpEvents(Engine&, double) {
  // Input comes through the browser's callbacks, so there is no queue to empty.
  return true;
}

bool WebBackend::SavePNG(const std::string& file) {
  // The picture has the size of the reference screen, whatever the canvas measures on the device.
  return bv_save_png(file.c_str(), static_cast<int>(Screen::width()),
                     static_cast<int>(Screen::height())) == 1;
}

void WebBackend::FitScreen() {
  double w = 0, h = 0;
  // If the canvas cannot be measured, the screen keeps the size it has.
  if (emscripten_get_element_css_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS)
    Screen::SetSize(Screen::SizeFor(w, h));
}

void WebBackend::Wake() {
  if (wake_) wake_();
}

// Client coordinates count CSS pixels from the window's corner, so the canvas position comes off
// first, then the margin, and the device pixel ratio plays no part. With the canvas at 20, a
// margin of 50 and scale 0.5, clientX 170 gives (150 - 50) / 0.5 = 200. A point in the margin
// falls outside the screen's range and is not clamped.
Vec2 WebBackend::ToReference(float clientX, float clientY) const {
  const ScreenFit f = ScreenFit::Measure();
  const double x = clientX - bv_canvas_left(), y = clientY - bv_canvas_top();
  return {static_cast<float>((x - f.offsetX) / f.scale),
          static_cast<float>((y - f.offsetY) / f.scale)};
}

// The inverse mapping, except that the result counts from the canvas's corner and not the
// window's.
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
  // An id that is not listed belongs to a sprite already let go, or to a picture already reported.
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
    // A size the sprite already has is kept, so the layout does not jump.
    if (sprite->width <= 0 || sprite->height <= 0) {
      sprite->width = 3;
      sprite->height = 2;
    }
  } else {
    // The handle can be held longer than the sprite itself. With no sprite left to fill in, the
    // entry has no more use.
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
  // Converted when the event arrives, with the layout the user saw while pointing.
  engine_.PushPointer({phase, ToReference(clientX, clientY), pointerId});
  Wake();
}

void WebBackend::OnWheel(float clientX, float clientY, float notches) {
  engine_.PushWheel(ToReference(clientX, clientY), notches);
  Wake();
}

void WebBackend::RepaintWhole() {
  repaintWholeOnce_ = true;
  engine_.dirty = true;
  Wake();
}

void WebBackend::OnResize() {
  // The new canvas size needs no handling here: the next frame's Clear measures it, and Play sees
  // the difference and repaints everything.
  engine_.dirty = true;
  Wake();
}

}  // namespace platform

extern "C" {
// C linkage gives the function the plain name the JavaScript side calls, and KEEPALIVE stops the
// linker from removing it, as no C++ code uses it. A download may end after the backend is gone,
// hence the null check.
EMSCRIPTEN_KEEPALIVE void brivolan_image_loaded(int id, int width, int height) {
  if (platform::g_backend) platform::g_backend->OnImageLoaded(id, width, height);
}
EMSCRIPTEN_KEEPALIVE void brivolan_image_failed(int id) {
  if (platform::g_backend) platform::g_backend->OnImageFailed(id);
}
EMSCRIPTEN_KEEPALIVE void brivolan_text_copied(int copied) {
  if (platform::g_backend) platform::g_backend->OnTextCopied(copied != 0);
}
// The next frame is repainted whole: the page's test compares it with the partial repaints.
EMSCRIPTEN_KEEPALIVE void brivolan_repaint_whole() {
  if (platform::g_backend) platform::g_backend->RepaintWhole();
}
// Every frame repainted whole (1) or only what changed (0): the frame benchmark's peer.
EMSCRIPTEN_KEEPALIVE void brivolan_set_repaint_whole(int whole) {
  if (platform::g_backend) platform::g_backend->SetRepaintWhole(whole != 0);
}
// The page's back navigation arrives here as the back key.
EMSCRIPTEN_KEEPALIVE void brivolan_back() {
  // Takes the same path as the Escape key on a keyboard, so the engine cannot tell the two apart.
  if (platform::g_backend) platform::g_backend->OnKey(platform::Key::Escape);
}
}
