#include "platform/backend/sdl/SdlDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform::sdl {
namespace {
Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

int Round(float v) {
  return static_cast<int>(std::lround(v));
}
}  // namespace

int FontPixelSize(float size, float scale) {
  return std::clamp(Round(size * scale), 1, 2000);
}

// --- Drawer ---
// Shapes are drawn in whole pixels so that neighbouring pieces never overlap (a translucent
// shape would show its seams) and the picture does not depend on the renderer's rasteriser;
// curved edges are anti-aliased through the coverage baked into the corner textures.

void Drawer::SetOutput(int width, int height) {
  outW_ = std::max(1, width);
  outH_ = std::max(1, height);
  // The reference screen fills the output (it grows to the output's shape within its bounds);
  // past those bounds it is centred on the background colour.
  scale_ = std::min(outW_ / Screen::width(), outH_ / Screen::height());
  const int vw = std::max(1, Round(Screen::width() * scale_));
  const int vh = std::max(1, Round(Screen::height() * scale_));
  view_ = {(outW_ - vw) / 2, (outH_ - vh) / 2, vw, vh};
  viewX_ = static_cast<float>(view_.x);
  viewY_ = static_cast<float>(view_.y);
}

Vec2 Drawer::ToReference(float px, float py) const {
  return {(px - viewX_) / scale_, (py - viewY_) / scale_};
}

SDL_Rect Drawer::PixelRect(const Rect& r) const {
  const int x0 = Round(viewX_ + r.x * scale_), y0 = Round(viewY_ + r.y * scale_);
  const int x1 = Round(viewX_ + (r.x + r.w) * scale_), y1 = Round(viewY_ + (r.y + r.h) * scale_);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Drawer::ApplyClip() {
  SDL_Rect clip = view_;
  for (const Rect& r : clips_) {
    SDL_Rect pr = PixelRect(r), both;
    if (!SDL_IntersectRect(&clip, &pr, &both)) both = {clip.x, clip.y, 0, 0};
    clip = both;
  }
  clipEmpty_ = clip.w <= 0 || clip.h <= 0;
  SDL_RenderSetClipRect(renderer_, &clip);
}

void Drawer::Draw(const DisplayList& list) {
  clips_.clear();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ApplyClip();
  for (const DrawCommand& c : list) {
    switch (c.kind) {
      case DrawCommand::Clear:
        DoClear(c.color);
        break;
      case DrawCommand::Fill:
        if (!clipEmpty_) DoFill(c.rect, c.color, c.radius);
        break;
      case DrawCommand::Stroke:
        if (!clipEmpty_) DoStroke(c.rect, c.color, c.radius, c.width);
        break;
      case DrawCommand::Image:
        if (!clipEmpty_) DoImage(c);
        break;
      case DrawCommand::Text:
        if (!clipEmpty_) DoText(c);
        break;
      case DrawCommand::PushClip:
        clips_.push_back(c.rect);
        ApplyClip();
        break;
      case DrawCommand::PopClip:
        if (!clips_.empty()) clips_.pop_back();
        ApplyClip();
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Drawer::DoClear(Color c) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (view_.w < outW_ || view_.h < outH_) {
    // The bars beside a letterboxed screen: the same colour, darker, so the game's edge shows.
    SDL_SetRenderDrawColor(renderer_, Byte(c.r * 0.6f), Byte(c.g * 0.6f), Byte(c.b * 0.6f), 255);
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
  SDL_RenderFillRect(renderer_, &view_);
  ApplyClip();
}

void Drawer::FillPixels(const SDL_Rect& r) {
  if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
}

SDL_Texture* Drawer::Corner(int radius, int ring) {
  const std::string key = std::to_string(radius) + "/" + std::to_string(ring);
  if (TexturePtr* t = corners_.Find(key)) return t->get();
  const int size = 2 * radius;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const float outer = static_cast<float>(radius), inner = static_cast<float>(radius - ring);
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < size; ++x) {
      // 4 x 4 samples per pixel: smooth edges even for thin rings and small radii.
      float cover = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const float d = std::hypot(x + (sx + 0.5f) / 4 - outer, y + (sy + 0.5f) / 4 - outer);
          const bool in = d <= outer && (ring <= 0 || d >= inner);
          cover += in ? 1 : 0;
        }
      cover /= 16;
      row[x] = (static_cast<Uint32>(std::lround(cover * 255)) << 24) | 0x00ffffffu;
    }
  }
  SDL_Texture* raw = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (!raw) return nullptr;
  SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
  const size_t cost = static_cast<size_t>(size) * size * 4;
  return corners_.Insert(key, TexturePtr(raw), cost).get();
}

void Drawer::DoFill(const Rect& rect, Color c, float radius) {
  if (c.a <= 0.002f) return;
  const SDL_Rect p = PixelRect(rect);
  if (p.w <= 0 || p.h <= 0) return;
  const Uint8 r = Byte(c.r), g = Byte(c.g), b = Byte(c.b), a = Byte(c.a);
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  const int R = std::min({Round(radius * scale_), p.w / 2, p.h / 2});
  SDL_Texture* corner = R >= 1 ? Corner(R, 0) : nullptr;
  if (!corner) {
    FillPixels(p);
    return;
  }
  const int x1 = p.x + p.w, y1 = p.y + p.h;
  FillPixels({p.x + R, p.y, p.w - 2 * R, R});
  FillPixels({p.x, p.y + R, p.w, p.h - 2 * R});
  FillPixels({p.x + R, y1 - R, p.w - 2 * R, R});
  SDL_SetTextureColorMod(corner, r, g, b);
  SDL_SetTextureAlphaMod(corner, a);
  const SDL_Rect quarters[4][2] = {
      {{0, 0, R, R}, {p.x, p.y, R, R}},
      {{R, 0, R, R}, {x1 - R, p.y, R, R}},
      {{0, R, R, R}, {p.x, y1 - R, R, R}},
      {{R, R, R, R}, {x1 - R, y1 - R, R, R}},
  };
  for (auto& q : quarters) SDL_RenderCopy(renderer_, corner, &q[0], &q[1]);
}

void Drawer::DoStroke(const Rect& rect, Color c, float radius, float width) {
  if (c.a <= 0.002f || width <= 0) return;
  const SDL_Rect p = PixelRect(rect);
  if (p.w <= 0 || p.h <= 0) return;
  // Lines thinner than a pixel are drawn one pixel wide and fainter.
  const float pxWidth = width * scale_;
  const int L = std::clamp(Round(pxWidth), 1, std::min(p.w, p.h) / 2 + 1);
  const float alpha = c.a * std::min(1.f, pxWidth);
  const Uint8 r = Byte(c.r), g = Byte(c.g), b = Byte(c.b), a = Byte(alpha);
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  int R = std::min({Round(radius * scale_), p.w / 2, p.h / 2});
  if (L * 2 >= std::min(p.w, p.h)) {
    DoFill(rect, c.WithAlpha(alpha), radius);
    return;
  }
  // A corner tighter than the line would make the pieces overlap.
  if (R > 0) R = std::max(R, L);
  const int x1 = p.x + p.w, y1 = p.y + p.h;
  const int side = R > 0 ? R : L;  // where the left and right pieces start and end
  FillPixels({p.x + R, p.y, p.w - 2 * R, L});
  FillPixels({p.x + R, y1 - L, p.w - 2 * R, L});
  FillPixels({p.x, p.y + side, L, p.h - 2 * side});
  FillPixels({x1 - L, p.y + side, L, p.h - 2 * side});
  if (R == 0) return;
  SDL_Texture* ring = Corner(R, L);
  if (!ring) return;
  SDL_SetTextureColorMod(ring, r, g, b);
  SDL_SetTextureAlphaMod(ring, a);
  const SDL_Rect quarters[4][2] = {
      {{0, 0, R, R}, {p.x, p.y, R, R}},
      {{R, 0, R, R}, {x1 - R, p.y, R, R}},
      {{0, R, R, R}, {p.x, y1 - R, R, R}},
      {{R, R, R, R}, {x1 - R, y1 - R, R, R}},
  };
  for (auto& q : quarters) SDL_RenderCopy(renderer_, ring, &q[0], &q[1]);
}

void Drawer::DoImage(const DrawCommand& c) {
  if (!c.image || !c.image->surface || c.color.a <= 0.002f) return;
  const SDL_Rect p = PixelRect(c.rect);
  if (p.w <= 0 || p.h <= 0) return;
  const SDL_Rect src{static_cast<int>(std::floor(c.src.x)), static_cast<int>(std::floor(c.src.y)),
                     std::max(1, Round(c.src.w)), std::max(1, Round(c.src.h))};
  const int R = std::min({Round(c.radius * scale_), p.w / 2, p.h / 2});
  const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(c.image.get())) + "/" +
                          std::to_string(src.x) + "," + std::to_string(src.y) + "," +
                          std::to_string(src.w) + "," + std::to_string(src.h) + "/" +
                          std::to_string(p.w) + "x" + std::to_string(p.h) + "/" + std::to_string(R);
  SDL_Texture* texture = nullptr;
  if (ImageTexture* t = images_.Find(key); t && t->owner.lock() == c.image)
    texture = t->texture.get();
  if (!texture) {
    SDL_Surface* composed = ComposeImage(*c.image, src, p.w, p.h, static_cast<float>(R));
    if (!composed) return;
    SDL_Texture* raw = SDL_CreateTextureFromSurface(renderer_, composed);
    SDL_FreeSurface(composed);
    if (!raw) {
      Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
    const size_t cost = static_cast<size_t>(p.w) * p.h * 4;
    texture = images_.Insert(key, ImageTexture{TexturePtr(raw), c.image}, cost).texture.get();
  }
  SDL_SetTextureColorMod(texture, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
  SDL_SetTextureAlphaMod(texture, Byte(c.color.a));
  SDL_RenderCopy(renderer_, texture, nullptr, &p);
}

void Drawer::DoText(const DrawCommand& c) {
  if (c.text.empty() || c.color.a <= 0.002f) return;
  const int px = FontPixelSize(c.size, scale_);
  const FontMetrics fm = fonts_.Get(c.font, c.bold, px);
  if (!fm.font) return;
  const std::string key = c.text + '\x1f' + std::to_string(px) + '/' +
                          std::to_string(static_cast<int>(c.font)) + (c.bold ? "b" : "r");
  TextTexture* t = texts_.Find(key);
  if (!t) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(fm.font, c.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return;  // nothing visible (only spaces, or an empty run)
    SDL_Texture* raw = SDL_CreateTextureFromSurface(renderer_, s);
    const int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!raw) return;
    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
    t = &texts_.Insert(key, TextTexture{TexturePtr(raw), w, h}, static_cast<size_t>(w) * h * 4);
  }
  // The line box is size * 1.2 high (the canvas's line height); centring the capitals in it
  // keeps a label optically centred whatever the font's ascent and descent.
  const float lineBox = c.size * 1.2f * scale_;
  const float top = viewY_ + c.rect.y * scale_ + lineBox / 2 + fm.capHeight / 2.f - fm.ascent;
  const SDL_Rect dst{Round(viewX_ + c.rect.x * scale_), Round(top), t->w, t->h};
  SDL_SetTextureColorMod(t->texture.get(), Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
  SDL_SetTextureAlphaMod(t->texture.get(), Byte(c.color.a));
  SDL_RenderCopy(renderer_, t->texture.get(), nullptr, &dst);
}

void Drawer::ForgetUnused() {
  images_.EraseIf([](const ImageTexture& t) { return t.owner.expired(); });
}

void Drawer::Reset() {
  texts_.Clear();
  images_.Clear();
  corners_.Clear();
}

// --- RecordingCanvas ---

void RecordingCanvas::SetScale(float scale) {
  if (scale > 0 && scale != scale_) {
    scale_ = scale;
    widths_.clear();
  }
}

void RecordingCanvas::Clear(Color color) {
  // What was recorded before a clear can never show.
  frame_.clear();
  DrawCommand c;
  c.kind = DrawCommand::Clear;
  c.color = color;
  frame_.push_back(std::move(c));
}

void RecordingCanvas::FillRect(const Rect& rect, Color color, float radius) {
  DrawCommand c;
  c.kind = DrawCommand::Fill;
  c.rect = rect;
  c.color = color;
  c.radius = radius;
  frame_.push_back(std::move(c));
}

void RecordingCanvas::StrokeRect(const Rect& rect, Color color, float radius, float width) {
  DrawCommand c;
  c.kind = DrawCommand::Stroke;
  c.rect = rect;
  c.color = color;
  c.radius = radius;
  c.width = width;
  frame_.push_back(std::move(c));
}

std::shared_ptr<SdlImage> RecordingCanvas::ImageOf(const Sprite& sprite) {
  if (sprite.native) return std::static_pointer_cast<SdlImage>(sprite.native);
  if (sprite.file.empty()) return nullptr;
  auto [it, inserted] = lateImages_.try_emplace(sprite.file);
  if (inserted) it->second = DecodeImage(sprite.file);  // a failure is logged once, and kept
  return it->second;
}

void RecordingCanvas::DrawImage(const Sprite& sprite, const Rect& src, const Rect& dst, Color tint,
                                float radius) {
  DrawCommand c;
  c.kind = DrawCommand::Image;
  c.image = ImageOf(sprite);
  if (!c.image) return;
  c.rect = dst;
  c.src = src;
  c.color = tint;
  c.radius = radius;
  frame_.push_back(std::move(c));
}

void RecordingCanvas::DrawText(std::string_view utf8, Vec2 at, float size, FontFace font, bool bold,
                               Color color) {
  if (utf8.empty()) return;
  DrawCommand c;
  c.kind = DrawCommand::Text;
  c.rect = {at.x, at.y, 0, 0};
  c.text = std::string(utf8);
  c.size = size;
  c.font = font;
  c.bold = bold;
  c.color = color;
  frame_.push_back(std::move(c));
}

float RecordingCanvas::MeasureText(std::string_view utf8, float size, FontFace font, bool bold) {
  if (utf8.empty() || size <= 0) return 0;
  const int px = FontPixelSize(size, scale_);
  std::string key(utf8);
  key += '\x1f';
  key += std::to_string(px);
  key += static_cast<char>('0' + static_cast<int>(font));
  key += bold ? 'b' : 'r';
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  float width;
  const FontMetrics fm = fonts_.Get(font, bold, px);
  int w = 0, h = 0;
  const std::string text(utf8);
  if (fm.font && TTF_SizeUTF8(fm.font, text.c_str(), &w, &h) == 0) {
    width = w / scale_;
  } else {
    width = NullCanvas().MeasureText(utf8, size, font, bold);
  }
  if (widths_.size() > 8192) widths_.clear();
  widths_.emplace(std::move(key), width);
  return width;
}

void RecordingCanvas::PushClip(const Rect& rect) {
  DrawCommand c;
  c.kind = DrawCommand::PushClip;
  c.rect = rect;
  frame_.push_back(std::move(c));
}

void RecordingCanvas::PopClip() {
  DrawCommand c;
  c.kind = DrawCommand::PopClip;
  frame_.push_back(std::move(c));
}

}  // namespace platform::sdl
