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

class Drawer {
 public:
  Drawer(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
  // Fits the reference screen into an output of that many pixels, centred (letterboxed).
  void SetOutput(int width, int height);
  float scale() const { return scale_; }
  // The reference point under an output pixel.
  Vec2 ToReference(float px, float py) const;
  void Draw(const DisplayList& list);
  // Drops the textures of pictures nobody holds any more.
  void ForgetUnused();
  // Drops every texture (before the renderer goes).
  void Reset();

 private:
  SDL_Rect PixelRect(const Rect& r) const;
  void ApplyClip();
  void DoClear(Color c);
  void DoFill(const Rect& r, Color c, float radius);
  void DoStroke(const Rect& r, Color c, float radius, float width);
  void DoImage(const DrawCommand& c);
  void DoText(const DrawCommand& c);
  void DoPath(const DrawCommand& c);
  void BeginRoundedClip(const Rect& rect, float radius);
  void EndRoundedClip();
  void FillPixels(const SDL_Rect& r);
  SDL_Texture* Corner(int radius, int ring);  // a disc (ring 0) or ring of that radius, white

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  int outW_ = 1080, outH_ = 1920;
  float scale_ = 1;
  float viewX_ = 0, viewY_ = 0;  // top-left of the reference screen in output pixels
  SDL_Rect view_{0, 0, 1080, 1920};
  std::vector<Rect> clips_;
  bool clipEmpty_ = false;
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
    TexturePtr texture;
    int w = 0, h = 0;
  };
  struct ImageTexture {
    TexturePtr texture;
    std::weak_ptr<SdlImage> owner;
  };
  Lru<TextTexture> texts_{1024, 64u << 20};
  Lru<ImageTexture> images_{64, 192u << 20};
  Lru<TexturePtr> corners_{128, 32u << 20};
  Lru<TexturePtr> paths_{256, 32u << 20};  // the coverage of drawn outlines, white
  Lru<TexturePtr> patches_{16, 4u << 20};  // the rounded clip's corner pieces, by size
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
