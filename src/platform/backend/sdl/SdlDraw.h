#pragma once
// Drawing in two steps: the canvas records a frame's commands in reference pixels, and a
// drawer plays them onto an SDL renderer at its pixel scale. Recording lets the window show a
// frame at any size and still save the same frame at the reference size.
#include <SDL.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/SdlFonts.h"
#include "platform/backend/sdl/SdlImages.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Damage.h"

namespace platform::sdl {

struct DrawCommand {
  enum Kind { Clear, Fill, Stroke, Image, Text, PushClip, PopClip, Path } kind = Clear;
  Rect rect;  // reference pixels; the text's top-left in x, y
  Rect src;   // image pixels
  Color color;
  float radius = 0;
  float width = 0;  // stroke width
  float size = 0;   // font size
  FontFace font = FontFace::Body;
  bool bold = false;
  std::string text;
  std::shared_ptr<SdlImage> image;
  // Path: every contour's points one after the other, and how many each has.
  std::vector<Vec2> points;
  std::vector<int> counts;
};
using DisplayList = std::vector<DrawCommand>;

// The pixel size a font is opened at for a reference size on a screen of that scale.
int FontPixelSize(float size, float scale);

struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// A least-recently-used cache bounded by entry count and by total cost (bytes).
template <class Value>
class Lru {
 public:
  Lru(size_t capacity, size_t budget) : capacity_(capacity), budget_(budget) {}
  Value* Find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }
  Value& Insert(const std::string& key, Value value, size_t cost) {
    if (auto it = index_.find(key); it != index_.end()) Erase(it->second);
    while (!order_.empty() && (order_.size() >= capacity_ || cost_ + cost > budget_))
      Erase(std::prev(order_.end()));
    order_.push_front({key, std::move(value), cost});
    index_[key] = order_.begin();
    cost_ += cost;
    return order_.front().value;
  }
  template <class Pred>
  void EraseIf(Pred pred) {
    for (auto it = order_.begin(); it != order_.end();) {
      auto next = std::next(it);
      if (pred(it->value)) Erase(it);
      it = next;
    }
  }
  void Clear() {
    order_.clear();
    index_.clear();
    cost_ = 0;
  }
  size_t size() const { return order_.size(); }

 private:
  struct Node {
    std::string key;
    Value value;
    size_t cost;
  };
  void Erase(typename std::list<Node>::iterator it) {
    cost_ -= it->cost;
    index_.erase(it->key);
    order_.erase(it);
  }
  size_t capacity_, budget_, cost_ = 0;
  std::list<Node> order_;
  std::unordered_map<std::string, typename std::list<Node>::iterator> index_;
};

// Plays display lists onto a renderer whose pixels stay from one Draw to the next (a surface,
// or a target texture), repainting only where the new list draws differently from the last:
// the damage that MatchFrames and FindDamage find from each drawn item's fingerprint. The whole
// screen is repainted on the first frame, after SetOutput changes the size or Invalidate, and
// when the damage covers most of the screen.
class Drawer {
 public:
  Drawer(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
  // Fits the reference screen into an output of that many pixels, centred (letterboxed).
  void SetOutput(int width, int height);
  float scale() const { return scale_; }
  // The reference point under an output pixel.
  Vec2 ToReference(float px, float py) const;
  void Draw(const DisplayList& list);
  // The output's pixels are not the last frame's any more: the next Draw repaints them all.
  void Invalidate() { whole_ = true; }
  // Repaints the whole screen on every Draw (what the partial repaint is compared with).
  void SetRepaintWhole(bool whole) { alwaysWhole_ = whole; }
  // Drops the textures of pictures nobody holds any more.
  void ForgetUnused();
  // Drops every texture (before the renderer goes).
  void Reset();

  struct Stats {
    double repaintedShare = 0;  // of the output's pixels
    int rects = 0;              // repainted rects
    int draws = 0;              // draw calls made
    int items = 0;              // visible items in the frame
  };
  const Stats& lastStats() const { return stats_; }

 private:
  using SharedTexture = std::shared_ptr<SDL_Texture>;
  // One visible draw of the frame, resolved once: where it lands and what it copies.
  struct Item {
    const DrawCommand* command = nullptr;
    SDL_Rect bounds{};  // output pixels it can touch, clipped
    SDL_Rect clip{};    // the clip it is drawn in
    SDL_Rect dst{};     // a picture's, a text's or an outline's destination
    SharedTexture texture;
    int marker = 0;  // a rounded clip's begin (1) or end (2): no pixels of its own
    // A picture's texture: the radius its corners were cut at, and whether all but those
    // corners is opaque (then copied without blending).
    int radius = 0;
    bool opaqueInside = false;
  };
  SDL_Rect PixelRect(const Rect& r) const;
  SDL_Rect ClipOf() const;
  int RadiusPixels(float radius, const SDL_Rect& p) const;
  // `overlay`, for a picture: a translucent fill to compose into its texture (see Veils).
  bool Prepare(const DrawCommand& c, const SDL_Rect& clip, Item& item, PaintedItem& painted,
               Color overlay = {0, 0, 0, 0});
  // `overlay`: a translucent fill drawn right over the picture, composed into its texture.
  // Gives the texture's own cut radius and opacity in `item`.
  SharedTexture ImageTextureFor(const DrawCommand& c, const SDL_Rect& p, int radius, Color overlay,
                                Item& item);
  // Whether `fill`, drawn right after the untinted picture `picture`, is a translucent veil
  // over exactly that picture: then it is composed into the picture's texture, for one opaque
  // copy instead of a blended copy and a blended fill.
  bool Veils(const DrawCommand& fill, const DrawCommand& picture) const;
  // Whether a picture item drawn with a veil composed in keeps the pixels of the two drawn
  // one over the other: its texture opaque inside, unscaled, cut at the veil's corners.
  static bool TakesVeil(const Item& item, int radius);
  void CopyPicture(const Item& item);
  SharedTexture TextTextureFor(const DrawCommand& c, int& w, int& h, int& top);
  void Play(const Item& item);
  static bool Scaled(const Item& item);
  // Makes sure the static layer holds the frame's leading unchanged draws; their count (0: none).
  std::size_t StaticLayer();
  void DoClear(Color c);
  void DoFill(const Rect& r, Color c, float radius);
  void DoStroke(const Rect& r, Color c, float radius, float width);
  // The begin (1) or end (2) item of a rounded clip, played in the clip `around` it.
  void AddRoundedClipItem(const DrawCommand& push, const SDL_Rect& around, int marker);
  // A drawn outline's coverage texture (white) and where it lands, for the item of `c`.
  SharedTexture PathTextureFor(const DrawCommand& c, SDL_Rect& dst, std::uint64_t& hash);
  void BeginRoundedClip(const Rect& rect, float radius);
  void EndRoundedClip();
  void FillPixels(const SDL_Rect& r);
  // A disc (ring 0) or ring of that radius in the colour `rgb` (0xRRGGBB), its coverage in
  // alpha: in its colour, copied without a colour modulation (a fraction of the cost).
  SDL_Texture* Corner(int radius, int ring, Uint32 rgb);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  int outW_ = 1080, outH_ = 1920;
  float scale_ = 1;
  float viewX_ = 0, viewY_ = 0;  // top-left of the reference screen in output pixels
  SDL_Rect view_{0, 0, 1080, 1920};
  std::vector<Rect> clips_;

  bool whole_ = true;
  bool alwaysWhole_ = false;
  std::vector<Item> items_;
  std::vector<PaintedItem> previous_, current_;
  Stats stats_;
  std::uint64_t paint_ = 0;  // counts Draw calls
  // The frame's bottom draws rendered once (the background, its discs, panels under the
  // change): a repainted rect starts from a copy of it instead of drawing them again.
  struct StaticPicture {
    SharedTexture texture;
    int w = 0, h = 0;
    std::vector<std::uint64_t> fingerprints;  // of the draws it holds, in order
  } static_;
  // The clip in force while an item plays (a rounded clip reads and writes only inside it).
  SDL_Rect playClip_{0, 0, 1080, 1920};
  // A rounded clip keeps the pixels its four corners had before its content was drawn; when
  // it ends, the content is kept inside the curve and the old pixels come back outside it.
  struct CornerPatch {
    SDL_Rect area;               // output pixels
    int maskX = 0, maskY = 0;    // where the area starts in the disc mask of the radius
    std::vector<Uint32> before;  // ARGB
  };
  struct RoundedClip {
    int radius = 0;  // 0: a plain clip
    std::vector<CornerPatch> patches;
  };
  std::vector<RoundedClip> rounded_;
  const std::vector<float>& DiscMask(int radius);
  std::map<int, std::vector<float>> discMasks_;

  struct TextTexture {
    SharedTexture texture;
    int w = 0, h = 0;
  };
  // A picture's texture is kept per picture, part and size class (sizes within a factor of
  // two share one): a picture drawn at a new size is composed again at that size once, but
  // while its size keeps changing (a zoom) the renderer scales the texture it has, so an
  // animation allocates nothing per frame.
  struct ImageTexture {
    SharedTexture texture;
    std::weak_ptr<SdlImage> owner;
    int w = 0, h = 0, radius = 0;         // as composed
    int wantW = 0, wantH = 0, wantR = 0;  // asked for in the last frame that drew it
    int changes = 0;                      // frames in a row it was asked for at a new size
    std::uint64_t paint = 0;              // the last Draw that used it
    bool opaqueInside = false;            // see Item
  };
  Lru<TextTexture> texts_{1024, 32u << 20};
  Lru<ImageTexture> images_{64, 48u << 20};
  Lru<TexturePtr> corners_{128, 16u << 20};
  Lru<SharedTexture> paths_{256, 16u << 20};  // the coverage of drawn outlines, white
  Lru<TexturePtr> patches_{16, 4u << 20};     // the rounded clip's corner pieces, by size
};

// Records what the painter draws; measures text with the shipped fonts at the screen's scale.
class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(FontLibrary& fonts) : fonts_(fonts) {}
  void Clear(Color color) override;
  void FillRect(const Rect& rect, Color color, float radius) override;
  void StrokeRect(const Rect& rect, Color color, float radius, float width) override;
  void DrawImage(const Sprite& sprite, const Rect& src, const Rect& dst, Color tint,
                 float radius) override;
  void DrawText(std::string_view utf8, Vec2 at, float size, FontFace font, bool bold,
                Color color) override;
  float MeasureText(std::string_view utf8, float size, FontFace font, bool bold) override;
  void PushClip(const Rect& rect) override;
  void PushRoundedClip(const Rect& rect, float radius) override;
  void PopClip() override;
  void FillPath(const std::vector<std::vector<Vec2>>& contours, Color color) override;
  // Fills only where the shadow shows: a blended pixel costs many opaque ones here.
  void FillShadow(const Rect& shape, float drop, float radius, Color color,
                  bool coveredAbove) override;

  // The scale of the screen text is measured for (output pixels per reference pixel).
  void SetScale(float scale);
  DisplayList TakeFrame() { return std::move(frame_); }
  bool empty() const { return frame_.empty(); }

 private:
  std::shared_ptr<SdlImage> ImageOf(const Sprite& sprite);

  FontLibrary& fonts_;
  float scale_ = 1;
  DisplayList frame_;
  std::unordered_map<std::string, float> widths_;
  // Sprites loaded before the decoder was installed know only their file.
  std::map<std::string, std::shared_ptr<SdlImage>> lateImages_;
};

}  // namespace platform::sdl
