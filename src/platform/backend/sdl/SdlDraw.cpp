/*
 * Stores canvas calls as a list of commands, and paints such a list into an SDL renderer while
 * touching only what differs from the frame before. RecordingCanvas fills the list; Drawer::Draw
 * resolves it into items with pixel bounds, a texture where needed and a fingerprint, compares the
 * fingerprints with the previous frame's, and plays the items that reach a damaged rectangle.
 * Textures for pictures, texts, outlines and rounded corners are cached between frames. SetOutput
 * has to run before Draw, because pixel positions come from its scale and view. Partial painting
 * assumes the target still holds the last frame.
 */
#include "platform/backend/sdl/SdlDraw.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform::sdl {
namespace {
// Clamps before converting, so the cast cannot wrap, and rounds to nearest: 0.5 * 255 is 127.5 and
// gives 128.
Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

int Round(float v) {
  return static_cast<int>(std::lround(v));
}
}  // namespace

// Measuring and drawing both take their font size from here, so a measured width belongs to the
// font that is drawn. Size 40 at scale 0.5 gives 20 pixels; the lower bound keeps very small text
// at one pixel.
int FontPixelSize(float size, float scale) {
  return std::clamp(Round(size * scale), 1, 2000);
}

// --- Drawer ---
// Shapes are drawn in whole pixels so that neighbouring pieces never overlap (a translucent
// shape would show its seams) and the picture does not depend on the renderer's rasteriser;
// curved edges are anti-aliased through the coverage baked into the corner textures.

void Drawer::SetOutput(int width, int height) {
  // At least one pixel each way, so that a window of size zero does not give a scale of zero, by
  // which ToReference divides.
  const int w = std::max(1, width), h = std::max(1, height);
  if (w != outW_ || h != outH_) whole_ = true;
  outW_ = w;
  outH_ = h;
  // The reference screen fills the output (it grows to the output's shape within its bounds);
  // past those bounds it is centred on the background colour.
  scale_ = std::min(outW_ / Screen::width(), outH_ / Screen::height());
  // The smaller ratio decides the scale, and the rest becomes bars. With a 1080 x 1920 screen on a
  // 1200 x 1920 output the scale is min(1.11, 1) = 1, the view is 1080 wide and starts at x = 60.
  const int vw = std::max(1, Round(Screen::width() * scale_));
  const int vh = std::max(1, Round(Screen::height() * scale_));
  view_ = {(outW_ - vw) / 2, (outH_ - vh) / 2, vw, vh};
  viewX_ = static_cast<float>(view_.x);
  viewY_ = static_cast<float>(view_.y);
}

// The inverse of the mapping in PixelRect. A point in the bars gives coordinates outside the
// screen: with the view at x = 60 and scale 1, pixel 30 becomes -30.
Vec2 Drawer::ToReference(float px, float py) const {
  return {(px - viewX_) / scale_, (py - viewY_) / scale_};
}

// Rounds the edges and not the size, so rectangles that touch in reference pixels still touch on
// screen. At scale 0.5 with no offset, x = 1, w = 3 covers pixels 1 to 2, and its neighbour x = 4,
// w = 3 covers 2 to 4: the widths differ, but there is neither a gap nor an overlap.
SDL_Rect Drawer::PixelRect(const Rect& r) const {
  const int x0 = Round(viewX_ + r.x * scale_), y0 = Round(viewY_ + r.y * scale_);
  const int x1 = Round(viewX_ + (r.x + r.w) * scale_), y1 = Round(viewY_ + (r.y + r.h) * scale_);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

namespace {
// Rectangles that do not meet give one of size zero, which IsEmpty recognises and which stays
// empty in further calls.
SDL_Rect Meet(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect both;
  if (!SDL_IntersectRect(&a, &b, &both)) return {a.x, a.y, 0, 0};
  return both;
}
bool IsEmpty(const SDL_Rect& r) {
  return r.w <= 0 || r.h <= 0;
}
Rect ToRect(const SDL_Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
          static_cast<float>(r.h)};
}
SDL_Rect ToPixels(const Rect& r) {
  return {Round(r.x), Round(r.y), Round(r.w), Round(r.h)};
}
// Packs two coordinates into one word. The cast through 32 bits keeps a negative value from
// spreading its sign: y = -1 fills the lower half only and leaves x intact.
Fingerprint& AddPixels(Fingerprint& f, const SDL_Rect& r) {
  return f
      .Add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.x)) << 32) |
           static_cast<std::uint32_t>(r.y))
      .Add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.w)) << 32) |
           static_cast<std::uint32_t>(r.h));
}
// The colour as 0xRRGGBBAA, at the precision that reaches the screen, so differences too small to
// show do not count as changes. Shifted right by 8 it is the colour without alpha, which the text
// and outline caches use in their keys.
std::uint64_t Bytes(Color c) {
  return static_cast<std::uint64_t>(Byte(c.r)) << 24 | static_cast<std::uint64_t>(Byte(c.g)) << 16 |
         static_cast<std::uint64_t>(Byte(c.b)) << 8 | Byte(c.a);
}
// Past this share of the screen a partial repaint saves too little to be worth its clipping.
constexpr double kWholeAbove = 0.7;
constexpr std::size_t kMaxDamageRects = 6;
}  // namespace

// The intersection of the view and all clips now open, computed afresh after each push or pop; a
// nested clip can therefore only shrink the area.
SDL_Rect Drawer::ClipOf() const {
  SDL_Rect clip = view_;
  for (const Rect& r : clips_) clip = Meet(clip, PixelRect(r));
  return clip;
}

// A radius cannot pass half the shorter side: 100 pixels asked for on a 60 x 40 rectangle become
// 20.
int Drawer::RadiusPixels(float radius, const SDL_Rect& p) const {
  return std::min({Round(radius * scale_), p.w / 2, p.h / 2});
}

// Works in three steps: resolve the commands into items_, find the damaged rectangles by comparing
// current_ with previous_, and replay the items inside each of them in order. Items point into
// `list`, which must stay unchanged until Draw returns; items_ is emptied at the end for that
// reason too.
void Drawer::Draw(const DisplayList& list) {
  // Numbers the frame, so that ImageTextureFor can tell the first use of a picture in a frame from
  // later ones.
  ++paint_;
  // What the frame draws, resolved once: every visible item with its fingerprint and bounds.
  items_.clear();
  current_.clear();
  clips_.clear();
  SDL_Rect clip = ClipOf();
  // Per clip pushed: whether it has rounded corners, which its begin and end items carry.
  std::vector<const DrawCommand*> pushes;
  for (std::size_t at = 0; at < list.size(); ++at) {
    const DrawCommand& c = list[at];
    if (c.kind == DrawCommand::PushClip || c.kind == DrawCommand::PopClip) {
      const DrawCommand* rounded = nullptr;
      if (c.kind == DrawCommand::PushClip) {
        rounded = c.radius > 0 ? &c : nullptr;
        // Plain clips push a null as well, so that a pop finds the entry of its own push.
        pushes.push_back(rounded);
        // The begin item plays in the clip around it, and reads the corners it will cut.
        if (rounded) AddRoundedClipItem(*rounded, clip, 1);
        clips_.push_back(c.rect);
      } else if (!clips_.empty()) {
        clips_.pop_back();
        rounded = pushes.empty() ? nullptr : pushes.back();
        if (!pushes.empty()) pushes.pop_back();
      }
      clip = ClipOf();
      // The clip has already been popped, so the end item gets the same surrounding clip, and with
      // it the same bounds, as the begin item. A damaged region therefore plays both or neither.
      if (c.kind == DrawCommand::PopClip && rounded) AddRoundedClipItem(*rounded, clip, 2);
      continue;
    }
    Item item;
    PaintedItem painted;
    // A translucent fill lying exactly over a picture is mixed into the picture's texture, which
    // turns two draws into one. The fill's colour goes into the texture key and the fingerprint,
    // so a change of the veil alone still repaints. If the texture obtained does not fit, both
    // commands are drawn separately.
    if (at + 1 < list.size() && Veils(list[at + 1], c)) {
      const DrawCommand& veil = list[at + 1];
      if (Prepare(c, clip, item, painted, veil.color) &&
          TakesVeil(item, RadiusPixels(veil.radius, PixelRect(veil.rect)))) {
        items_.push_back(std::move(item));
        current_.push_back(painted);
        ++at;  // the veil is in the picture
        continue;
      }
      item = Item{};  // drawn the usual way after all
    }
    // A clear takes the whole output instead of the clip, because it also paints the bars outside
    // the view.
    if (Prepare(c, c.kind == DrawCommand::Clear ? SDL_Rect{0, 0, outW_, outH_} : clip, item,
                painted)) {
      // items_ and current_ grow together: index k means the same draw in both, which StaticLayer
      // relies on.
      items_.push_back(std::move(item));
      current_.push_back(painted);
    }
  }

  // Where this frame's pixels differ from the last one's.
  const SDL_Rect output{0, 0, outW_, outH_};
  std::vector<Rect> damage;
  const bool forced = whole_ || alwaysWhole_;  // the pixels on screen are not the last frame's
  bool whole = forced;
  if (!whole) {
    damage = FindDamage(previous_, current_, kMaxDamageRects);
    // On a 1080 x 1920 output, 0.7 of the 2,073,600 pixels is 1,451,520; damage beyond that
    // repaints everything.
    whole = Area(damage) > kWholeAbove * outW_ * outH_;
  }
  if (!whole) {
    // A picture the renderer scales samples it relative to the clip's edge: repainted in part
    // it could come out a pixel apart from the whole. Wherever damage reaches one, it takes
    // all of it.
    std::vector<Rect> scaled;
    for (const Item& item : items_)
      if (item.command->kind == DrawCommand::Image && Scaled(item))
        scaled.push_back(ToRect(item.bounds));
    TakeWholeWhereReached(damage, scaled, kMaxDamageRects, kWholeAbove * outW_ * outH_);
    // Checked again, because taking in whole pictures may have enlarged the damage past the limit.
    whole = Area(damage) > kWholeAbove * outW_ * outH_;
  }
  if (whole) damage = {ToRect(output)};

  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Has to come before the loop, since it may switch the render target and play items itself. A
  // repaint that became whole only through the size of its damage can still start from the layer;
  // a forced one does not.
  const std::size_t fromStatic = !forced ? StaticLayer() : 0;
  int draws = 0;
  double area = 0;
  for (const Rect& d : damage) {
    const SDL_Rect region = Meet(ToPixels(d), output);
    if (IsEmpty(region)) continue;
    area += static_cast<double>(region.w) * region.h;
    // Matches no real clip, so the first item drawn in this region sets its own. Later items
    // change the clip only when theirs differs.
    SDL_Rect applied{-1, -1, -1, -1};
    rounded_.clear();
    if (fromStatic > 0) {
      // The bottom of the picture, which has not changed for frames, in one opaque copy.
      SDL_RenderSetClipRect(renderer_, &region);
      applied = region;
      SDL_RenderCopy(renderer_, static_.texture.get(), &region, &region);
      ++draws;
    }
    for (std::size_t k = fromStatic; k < items_.size(); ++k) {
      const Item& item = items_[k];
      SDL_Rect overlap;
      if (!SDL_IntersectRect(&item.bounds, &region, &overlap)) continue;
      const SDL_Rect in = Meet(item.clip, region);
      if (!SDL_RectEquals(&in, &applied)) {
        SDL_RenderSetClipRect(renderer_, &in);
        applied = in;
      }
      // BeginRoundedClip reads this to save just the corner pixels that can be drawn over in this
      // region.
      playClip_ = in;
      Play(item);
      ++draws;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  stats_ = {area / (static_cast<double>(outW_) * outH_), static_cast<int>(damage.size()), draws,
            static_cast<int>(items_.size())};
  // This frame's fingerprints become the ones the next frame is compared with.
  previous_.swap(current_);
  items_.clear();  // lets go of the textures' references
  whole_ = false;
}

// Returns how many leading items the static texture already holds, so that Draw can copy it and
// start after them; 0 means playing everything. An existing layer is reused as long as its
// fingerprints still open the current frame, even when more items than that have stayed the same.
std::size_t Drawer::StaticLayer() {
  // The leading draws that are the same as in the last frame: the background and whatever
  // lies under the first change.
  std::size_t same = 0;
  while (same < current_.size() && same < previous_.size() &&
         current_[same].fingerprint == previous_[same].fingerprint)
    ++same;
  // The layer ends outside every rounded clip: a clip's corners are cut where it ends.
  for (std::size_t k = 0, depth = 0, balanced = 0; k <= same; ++k) {
    // Example: background, begin clip, fill, end clip, where only the fill changed. Two items are
    // the same, but the second opens a clip; the last position at depth 0 is 1, so `same` drops to
    // 1.
    if (depth == 0) balanced = k;
    if (k == same) {
      same = balanced;
      break;
    }
    if (items_[k].marker == 1) ++depth;
    if (items_[k].marker == 2 && depth > 0) --depth;
  }
  const auto matches = [&](std::size_t count) {
    if (count == 0 || count > current_.size() || count != static_.fingerprints.size()) return false;
    for (std::size_t k = 0; k < count; ++k)
      if (current_[k].fingerprint != static_.fingerprints[k]) return false;
    return true;
  };
  if (static_.texture && static_.w == outW_ && static_.h == outH_ &&
      matches(static_.fingerprints.size()))
    return static_.fingerprints.size();
  // Worth a layer only when it holds more than the background, and once it has stayed the
  // same for a frame (a frame that changes everything would make one for nothing).
  if (same < 2 || !SDL_RenderTargetSupported(renderer_)) return 0;
  // A texture of another size is replaced. If none can be created the frame is simply played in
  // full.
  if (!static_.texture || static_.w != outW_ || static_.h != outH_) {
    static_.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, outW_, outH_),
                          SDL_DestroyTexture);
    static_.w = outW_;
    static_.h = outH_;
    if (!static_.texture) return 0;
    SDL_SetTextureBlendMode(static_.texture.get(), SDL_BLENDMODE_NONE);
  }
  // Draw may itself be painting into a texture, so the current target is remembered and set again
  // afterwards instead of assuming the window.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, static_.texture.get()) != 0) return 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_Rect applied{-1, -1, -1, -1};
  static_.fingerprints.clear();
  rounded_.clear();
  for (std::size_t k = 0; k < same; ++k) {
    // Uses the items' full clips and not a damaged region: the layer must hold complete pixels,
    // because later frames copy any part of it.
    if (!SDL_RectEquals(&items_[k].clip, &applied)) {
      SDL_RenderSetClipRect(renderer_, &items_[k].clip);
      applied = items_[k].clip;
    }
    playClip_ = items_[k].clip;
    Play(items_[k]);
    static_.fingerprints.push_back(current_[k].fingerprint);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, target);
  return same;
}

// Resolves one command into an item and its fingerprint, or returns false when nothing of it would
// show. Whatever influences the pixels has to go into the fingerprint: a property left out would
// leave old pixels on screen when only that property changes. Pixel values are added after
// rounding, so a movement too small to shift a pixel costs no repaint.
bool Drawer::Prepare(const DrawCommand& c, const SDL_Rect& clip, Item& item, PaintedItem& painted,
                     Color overlay) {
  if (IsEmpty(clip)) return false;
  Fingerprint f;
  f.Add(static_cast<std::uint64_t>(c.kind));
  item.command = &c;
  item.clip = clip;
  switch (c.kind) {
    case DrawCommand::Clear:
      item.bounds = clip;
      // The view is included because the bars around it are painted along with the clear.
      AddPixels(f, view_).Add(Bytes(c.color));
      break;
    case DrawCommand::Fill:
    case DrawCommand::Stroke: {
      // 0.002 * 255 is 0.51, so whatever is skipped here amounts to at most one step of alpha.
      if (c.color.a <= 0.002f || (c.kind == DrawCommand::Stroke && c.width <= 0)) return false;
      const SDL_Rect p = PixelRect(c.rect);
      item.bounds = Meet(p, clip);
      AddPixels(f, p)
          .Add(Bytes(c.color))
          .Add(static_cast<std::uint64_t>(RadiusPixels(c.radius, p)));
      // Not rounded, because DoStroke turns a width below one pixel into a fainter colour.
      if (c.kind == DrawCommand::Stroke) f.Add(c.width * scale_);
      break;
    }
    case DrawCommand::Image: {
      if (!c.image || !c.image->surface || c.color.a <= 0.002f) return false;
      const SDL_Rect p = PixelRect(c.rect);
      if (IsEmpty(p)) return false;
      item.bounds = Meet(p, clip);
      if (IsEmpty(item.bounds)) return false;
      const int R = RadiusPixels(c.radius, p);
      // Comes after the bounds check, so a picture outside the clip is not composed.
      item.texture = ImageTextureFor(c, p, R, overlay, item);
      if (!item.texture) return false;
      int tw = 0, th = 0;
      SDL_QueryTexture(item.texture.get(), nullptr, nullptr, &tw, &th);
      item.dst = p;
      // What the texture holds: the picture, its part, the size and corners it was made at.
      AddPixels(f, p).Add(Bytes(c.color)).Add(c.image->serial).Add(c.src);
      f.Add(static_cast<std::uint64_t>(tw) << 32 | static_cast<std::uint32_t>(th));
      f.Add(static_cast<std::uint64_t>(R));
      if (overlay.a > 0) f.Add(Bytes(overlay));
      break;
    }
    case DrawCommand::Text: {
      if (c.text.empty() || c.color.a <= 0.002f) return false;
      int w = 0, h = 0, top = 0;
      item.texture = TextTextureFor(c, w, h, top);
      if (!item.texture) return false;
      item.dst = {Round(viewX_ + c.rect.x * scale_), top, w, h};
      item.bounds = Meet(item.dst, clip);
      AddPixels(f, item.dst).Add(Bytes(c.color)).Add(c.text);
      // The size lies above the low eight bits, the font above the lowest one and bold in that
      // one, so the three do not mix as long as the font's value stays below 128.
      f.Add(static_cast<std::uint64_t>(FontPixelSize(c.size, scale_)) << 8 |
            static_cast<std::uint64_t>(c.font) << 1 | (c.bold ? 1u : 0u));
      break;
    }
    case DrawCommand::Path: {
      if (c.color.a <= 0.002f || c.points.empty()) return false;
      std::uint64_t hash = 0;
      item.texture = PathTextureFor(c, item.dst, hash);
      if (!item.texture) return false;
      item.bounds = Meet(item.dst, clip);
      AddPixels(f, item.dst).Add(Bytes(c.color)).Add(hash);
      break;
    }
    case DrawCommand::PushClip:
    case DrawCommand::PopClip:
      return false;
  }
  if (IsEmpty(item.bounds)) return false;
  // The visible part counts too: when only the clip around an item changes, its fingerprint
  // changes with it.
  AddPixels(f, item.bounds);
  painted.fingerprint = f.value();
  painted.bounds = ToRect(item.bounds);
  return true;
}

// Both must cover the same pixels with the same corner radius. A tinted or faded picture is
// refused, because CopyPicture's modulation would then act on the veil mixed into the texture as
// well.
bool Drawer::Veils(const DrawCommand& fill, const DrawCommand& picture) const {
  if (fill.kind != DrawCommand::Fill || picture.kind != DrawCommand::Image ||
      fill.color.a <= 0.002f || fill.color.a >= 0.998f || Byte(picture.color.r) != 255 ||
      Byte(picture.color.g) != 255 || Byte(picture.color.b) != 255 || Byte(picture.color.a) != 255)
    return false;
  const SDL_Rect p = PixelRect(fill.rect), q = PixelRect(picture.rect);
  return SDL_RectEquals(&p, &q) && RadiusPixels(fill.radius, p) == RadiusPixels(picture.radius, q);
}

// While a picture changes size its texture may be one made for another size or radius, and then
// the veil in it would not follow the edges asked for.
bool Drawer::TakesVeil(const Item& item, int radius) {
  return item.texture && item.opaqueInside && !Scaled(item) && item.radius == radius;
}

// Copies a picture with its tint and fade, splitting an opaque one into a plain body and blended
// corners. For 200 x 100 with radius 10 the body is 180 x 10, 200 x 80 and 180 x 10, and the
// corners are four squares of 10 x 10: together 20,000 pixels, none copied twice.
void Drawer::CopyPicture(const Item& item) {
  SDL_Texture* texture = item.texture.get();
  const DrawCommand& c = *item.command;
  SDL_SetTextureColorMod(texture, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
  SDL_SetTextureAlphaMod(texture, Byte(c.color.a));
  const SDL_Rect& d = item.dst;
  const int span = std::min({item.radius, d.w / 2, d.h / 2});
  // The split uses the same rectangles in the texture and on screen, so it needs a texture of
  // exactly the drawn size.
  if (!item.opaqueInside || Byte(c.color.a) != 255 || Scaled(item) || span <= 0) {
    SDL_RenderCopy(renderer_, texture, nullptr, &d);
    return;
  }
  // Opaque but for its rounded corners: the body is copied as it is (much cheaper than a
  // blend), only the four corner squares are blended.
  const SDL_Rect body[3] = {{span, 0, d.w - 2 * span, span},
                            {0, span, d.w, d.h - 2 * span},
                            {span, d.h - span, d.w - 2 * span, span}};
  const SDL_Rect corners[4] = {{0, 0, span, span},
                               {d.w - span, 0, span, span},
                               {0, d.h - span, span, span},
                               {d.w - span, d.h - span, span, span}};
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  for (const SDL_Rect& r : body) {
    if (r.w <= 0 || r.h <= 0) continue;
    const SDL_Rect to{d.x + r.x, d.y + r.y, r.w, r.h};
    SDL_RenderCopy(renderer_, texture, &r, &to);
  }
  // Also restores the mode this cached texture is expected to have at its next use.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  for (const SDL_Rect& r : corners) {
    const SDL_Rect to{d.x + r.x, d.y + r.y, r.w, r.h};
    SDL_RenderCopy(renderer_, texture, &r, &to);
  }
}

// Only for items with a texture. It is true while ImageTextureFor keeps reusing a picture made at
// another size.
bool Drawer::Scaled(const Item& item) {
  int tw = 0, th = 0;
  SDL_QueryTexture(item.texture.get(), nullptr, nullptr, &tw, &th);
  return tw != item.dst.w || th != item.dst.h;
}

void Drawer::Play(const Item& item) {
  const DrawCommand& c = *item.command;
  switch (c.kind) {
    case DrawCommand::Clear:
      DoClear(c.color);
      break;
    case DrawCommand::Fill:
      DoFill(c.rect, c.color, c.radius);
      break;
    case DrawCommand::Stroke:
      DoStroke(c.rect, c.color, c.radius, c.width);
      break;
    case DrawCommand::Image:
      CopyPicture(item);
      break;
    case DrawCommand::Text:
    case DrawCommand::Path:
      // Their colour is in their pixels; only a fade modulates them.
      SDL_SetTextureColorMod(item.texture.get(), 255, 255, 255);
      SDL_SetTextureAlphaMod(item.texture.get(), Byte(c.color.a));
      SDL_RenderCopy(renderer_, item.texture.get(), nullptr, &item.dst);
      break;
    case DrawCommand::PushClip:
      // The begin and end items both carry the PushClip command, since that one holds the
      // rectangle and radius; the marker tells them apart.
      if (item.marker == 1) BeginRoundedClip(c.rect, c.radius);
      if (item.marker == 2) EndRoundedClip();
      break;
    case DrawCommand::PopClip:
      break;
  }
}

void Drawer::DoClear(Color c) {
  if (view_.w < outW_ || view_.h < outH_) {
    // The bars beside a letterboxed screen: the same colour, darker, so the game's edge shows.
    SDL_SetRenderDrawColor(renderer_, Byte(c.r * 0.6f), Byte(c.g * 0.6f), Byte(c.b * 0.6f), 255);
    // The top and bottom bars take the full width, the side bars only the view's height, so they
    // do not overlap. Bars of size zero are dropped by FillPixels.
    const SDL_Rect bars[4] = {{0, 0, outW_, view_.y},
                              {0, view_.y + view_.h, outW_, outH_ - view_.y - view_.h},
                              {0, view_.y, view_.x, view_.h},
                              {view_.x + view_.w, view_.y, outW_ - view_.x - view_.w, view_.h}};
    for (const SDL_Rect& bar : bars) FillPixels(bar);
  }
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
  FillPixels(view_);
}

// Paints with the renderer's current draw colour, which the caller sets first. It expects blending
// to be on and leaves it on.
void Drawer::FillPixels(const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  // An opaque colour replaces what is below: the same pixels as blending, without the blend.
  Uint8 alpha = 0;
  SDL_GetRenderDrawColor(renderer_, nullptr, nullptr, nullptr, &alpha);
  if (alpha == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &r);
  if (alpha == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Returns a square of 2 * radius with a disc, or with a ring of the given thickness, in one colour
// with its coverage as alpha; callers copy quarters of it. `ring` 0 means a full disc. The cache
// owns the texture, and null means it could not be made.
SDL_Texture* Drawer::Corner(int radius, int ring, Uint32 rgb) {
  const std::string key =
      std::to_string(radius) + "/" + std::to_string(ring) + "/" + std::to_string(rgb);
  if (TexturePtr* t = corners_.Find(key)) return t->get();
  const int size = 2 * radius;
  // Written straight into the texture's own pixels: no surface to make, fill and convert.
  SDL_Texture* raw = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, size, size);
  if (!raw) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(raw, nullptr, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(raw);
    return nullptr;
  }
  // 4 x 4 samples per pixel: smooth edges even for thin rings and small radii. A sample is in
  // when its squared distance from the centre is within the squared radii (exact in double);
  // a pixel whose farthest and nearest samples fall on the same side of both edges is wholly
  // in or out without sampling, so only the pixels along the edges cost 16 samples. The
  // samples of mirrored pixels are exactly mirrored (multiples of 1/8 from the centre), so the
  // top-left quarter is computed and copied to the other three.
  const float outer = static_cast<float>(radius), inner = static_cast<float>(radius - ring);
  const double outer2 = static_cast<double>(outer) * outer;
  // For a full disc the inner limit is -1, which a squared distance cannot fall below, so the
  // inner test passes for all samples.
  const double inner2 = ring > 0 ? static_cast<double>(inner) * inner : -1;
  constexpr float kOffsets[4] = {0.125f, 0.375f, 0.625f, 0.875f};
  auto squares = [&](int at, double(&out)[4], double& nearest, double& farthest) {
    for (int k = 0; k < 4; ++k) {
      const double d = static_cast<double>(at + kOffsets[k] - outer);
      out[k] = d * d;
    }
    const bool straddles = (at + kOffsets[0] - outer) * (at + kOffsets[3] - outer) < 0;
    nearest = straddles ? 0 : std::min(out[0], out[3]);
    farthest = std::max(out[0], out[3]);
  };
  auto rowAt = [&](int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) +
                                     static_cast<std::ptrdiff_t>(y) * pitch);
  };
  for (int y = 0; y < radius; ++y) {
    Uint32* row = rowAt(y);
    double dy2[4], nearY = 0, farY = 0;
    squares(y, dy2, nearY, farY);
    for (int x = 0; x < radius; ++x) {
      double dx2[4], nearX = 0, farX = 0;
      squares(x, dx2, nearX, farX);
      const double nearest = nearX + nearY, farthest = farX + farY;
      int cover = 0;
      // With radius 4 the outer limit is 16. Pixel (0, 0) has its nearest sample at 3.125 each
      // way, 19.5 squared, and stays empty; pixel (3, 3) has its farthest at 0.875 each way, 1.5
      // squared, and is full. Neither is sampled.
      if (farthest <= outer2 && nearest >= inner2) {
        cover = 16;
      } else if (nearest <= outer2 && farthest >= inner2) {
        for (double v : dy2)
          for (double h : dx2) cover += (v + h <= outer2 && v + h >= inner2) ? 1 : 0;
      }
      // The count of 16 becomes alpha: 8 samples give 127.5, rounded to 128.
      row[x] = row[size - 1 - x] =
          (static_cast<Uint32>(std::lround(cover / 16.f * 255)) << 24) | (rgb & 0x00ffffffu);
    }
    // Copies the finished row to its mirror below. Only the pixels' own bytes are copied, because
    // the pitch may be larger than the row.
    std::memcpy(rowAt(size - 1 - y), row, static_cast<std::size_t>(size) * 4);
  }
  SDL_UnlockTexture(raw);
  SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
  const size_t cost = static_cast<size_t>(size) * size * 4;
  return corners_.Insert(key, TexturePtr(raw), cost).get();
}

// Builds the shape from three bars and four corner quarters that do not overlap. For 100 x 40 with
// radius 10 these are 80 x 10, 100 x 20 and 80 x 10 plus four times 10 x 10, exactly 4,000 pixels.
// Without a corner texture the rectangle is filled with square corners.
void Drawer::DoFill(const Rect& rect, Color c, float radius) {
  if (c.a <= 0.002f) return;
  const SDL_Rect p = PixelRect(rect);
  if (p.w <= 0 || p.h <= 0) return;
  const Uint8 r = Byte(c.r), g = Byte(c.g), b = Byte(c.b), a = Byte(c.a);
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  const int R = std::min({Round(radius * scale_), p.w / 2, p.h / 2});
  SDL_Texture* corner =
      R >= 1 ? Corner(R, 0, static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b)
             : nullptr;
  if (!corner) {
    FillPixels(p);
    return;
  }
  const int x1 = p.x + p.w, y1 = p.y + p.h;
  FillPixels({p.x + R, p.y, p.w - 2 * R, R});
  FillPixels({p.x, p.y + R, p.w, p.h - 2 * R});
  FillPixels({p.x + R, y1 - R, p.w - 2 * R, R});
  // Set on each use, since fills of the same colour but different alpha share the cached texture.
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
  // The lines from opposite sides would meet, so nothing is left to keep open and the shape is
  // filled instead.
  if (L * 2 >= std::min(p.w, p.h)) {
    DoFill(rect, c.WithAlpha(alpha), radius);
    return;
  }
  // A corner tighter than the line would make the pieces overlap.
  if (R > 0) R = std::max(R, L);
  const int x1 = p.x + p.w, y1 = p.y + p.h;
  // Round corners own their R x R squares, and the four lines run between those. With square
  // corners the top and bottom lines take the full width and the sides fit between them. Either
  // way no pixel is blended twice.
  const int side = R > 0 ? R : L;  // where the left and right pieces start and end
  FillPixels({p.x + R, p.y, p.w - 2 * R, L});
  FillPixels({p.x + R, y1 - L, p.w - 2 * R, L});
  FillPixels({p.x, p.y + side, L, p.h - 2 * side});
  FillPixels({x1 - L, p.y + side, L, p.h - 2 * side});
  if (R == 0) return;
  SDL_Texture* ring = Corner(R, L, static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b);
  if (!ring) return;
  SDL_SetTextureAlphaMod(ring, a);
  const SDL_Rect quarters[4][2] = {
      {{0, 0, R, R}, {p.x, p.y, R, R}},
      {{R, 0, R, R}, {x1 - R, p.y, R, R}},
      {{0, R, R, R}, {p.x, y1 - R, R, R}},
      {{R, R, R, R}, {x1 - R, y1 - R, R, R}},
  };
  for (auto& q : quarters) SDL_RenderCopy(renderer_, ring, &q[0], &q[1]);
}

// Finds or makes the texture for a part of a picture at the size asked for, and reports in `item`
// the radius and opacity the returned texture really has. While the size keeps changing, the
// texture at hand is reused and stretched, since composing in each frame would be costly. When
// composing fails, an older texture is used if there is one.
Drawer::SharedTexture Drawer::ImageTextureFor(const DrawCommand& c, const SDL_Rect& p, int R,
                                              Color overlay, Item& item) {
  const SDL_Rect src{static_cast<int>(std::floor(c.src.x)), static_cast<int>(std::floor(c.src.y)),
                     std::max(1, Round(c.src.w)), std::max(1, Round(c.src.h))};
  // Sizes between two powers of two share one cache entry: 300 and 511 both give 9, 512 gives 10.
  // A changing size thus replaces its entry instead of adding one per size.
  const int sizeClass = std::bit_width(static_cast<unsigned>(std::max(p.w, p.h)));
  const std::string key = std::to_string(c.image->serial) + "/" + std::to_string(src.x) + "," +
                          std::to_string(src.y) + "," + std::to_string(src.w) + "," +
                          std::to_string(src.h) + "/" + std::to_string(sizeClass) +
                          (overlay.a > 0 ? "/" + std::to_string(Bytes(overlay)) : std::string());
  ImageTexture* t = images_.Find(key);
  // An entry made for an image that is gone or is a different object does not count, even under
  // the same key.
  if (t && t->owner.lock() != c.image) t = nullptr;
  bool compose = !t;
  if (t && t->paint != paint_) {
    // The first use in this frame decides: composed again at the size asked for, unless the
    // size was new in the last frame too (it is moving).
    const bool moved = p.w != t->wantW || p.h != t->wantH || R != t->wantR;
    t->changes = moved ? t->changes + 1 : 0;
    // Example: a picture settled at 100 grows to 110, then 120, then stays. At 110 `changes` is 1
    // and it is composed; at 120 it is 2, so the texture for 110 is stretched; in the next frame
    // the size did not move, `changes` is 0 and it is composed at 120.
    compose = (p.w != t->w || p.h != t->h || R != t->radius) && t->changes <= 1;
  }
  if (compose) {
    const Composed composed = ComposeImage(*c.image, src, p.w, p.h, static_cast<float>(R), overlay);
    if (!composed.surface) {
      item.opaqueInside = t && t->opaqueInside;
      item.radius = t ? t->radius : 0;
      return t ? t->texture : nullptr;
    }
    SDL_Texture* raw = SDL_CreateTextureFromSurface(renderer_, composed.surface);
    SDL_FreeSurface(composed.surface);
    if (!raw) {
      Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
      item.opaqueInside = t && t->opaqueInside;
      item.radius = t ? t->radius : 0;
      return t ? t->texture : nullptr;
    }
    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
    const int changes = t ? t->changes : 0;
    const size_t cost = static_cast<size_t>(p.w) * p.h * 4;
    // Replacing an entry does not pull a texture away from items already prepared in this frame,
    // because they hold shared references. `changes` is carried over, so a moving picture is still
    // recognised.
    t = &images_.Insert(key,
                        ImageTexture{SharedTexture(raw, SDL_DestroyTexture), c.image, p.w, p.h, R,
                                     0, 0, 0, changes, 0, composed.opaqueInside},
                        cost);
  }
  item.opaqueInside = t->opaqueInside;
  item.radius = t->radius;
  // Only the first use in a frame records the size asked for, which the next frame compares its
  // own with.
  if (t->paint != paint_) {
    t->wantW = p.w;
    t->wantH = p.h;
    t->wantR = R;
    t->paint = paint_;
  }
  return t->texture;
}

// Returns the text drawn in its colour, with its size in `w` and `h` and its top edge in output
// pixels. Null means nothing to draw.
Drawer::SharedTexture Drawer::TextTextureFor(const DrawCommand& c, int& w, int& h, int& top) {
  const int px = FontPixelSize(c.size, scale_);
  const FontMetrics fm = fonts_.Get(c.font, c.bold, px);
  if (!fm.font) return nullptr;
  // Drawn in its colour: a texture copied unmodulated costs a fraction of a tinted one.
  const SDL_Color colour{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), 255};
  // The separator keeps digits at the end of the text apart from the pixel size. Alpha is left
  // out, so a fading text keeps one texture and Play applies the fade.
  const std::string key = c.text + '\x1f' + std::to_string(px) + '/' +
                          std::to_string(static_cast<int>(c.font)) + (c.bold ? "b" : "r") + '/' +
                          std::to_string(Bytes(c.color) >> 8);
  TextTexture* t = texts_.Find(key);
  if (!t) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(fm.font, c.text.c_str(), colour);
    if (!s) return nullptr;  // nothing visible (only spaces, or an empty run)
    SDL_Texture* raw = SDL_CreateTextureFromSurface(renderer_, s);
    const int sw = s->w, sh = s->h;
    SDL_FreeSurface(s);
    if (!raw) return nullptr;
    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
    t = &texts_.Insert(key, TextTexture{SharedTexture(raw, SDL_DestroyTexture), sw, sh},
                       static_cast<size_t>(sw) * sh * 4);
  }
  // The line box is size * 1.2 high (the canvas's line height); centring the capitals in it
  // keeps a label optically centred whatever the font's ascent and descent.
  const float lineBox = c.size * 1.2f * scale_;
  // Example at scale 1 and y = 100 with size 40: the line box is 48, and with capitals 28 high and
  // an ascent of 38 the top is 100 + 24 + 14 - 38 = 100. The baseline lies at 138, the capitals
  // from 110 to 138, with 10 pixels free above and below.
  top = Round(viewY_ + c.rect.y * scale_ + lineBox / 2 + fm.capHeight / 2.f - fm.ascent);
  w = t->w;
  h = t->h;
  return t->texture;
}

namespace {
// The pixels an outline covers, as a fraction of each pixel: four sample rows per pixel row,
// exact along each row. `w` x `h` pixels from the outline's top-left pixel.
std::vector<float> Coverage(const std::vector<Vec2>& points, const std::vector<int>& counts, int w,
                            int h) {
  // One side of a contour; `dir` is 1 when it runs down the screen and -1 when it runs up.
  struct Edge {
    float x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  size_t at = 0;
  for (int n : counts) {
    for (int i = 0; i < n; ++i) {
      const Vec2 a = points[at + static_cast<size_t>(i)];
      // The modulo closes a contour by joining its last point to the first.
      const Vec2 b = points[at + static_cast<size_t>((i + 1) % n)];
      // Level edges are left out: no sample row crosses them, and the crossing formula divides by
      // the difference in y.
      if (a.y != b.y) edges.push_back({a.x, a.y, b.x, b.y, b.y > a.y ? 1 : -1});
    }
    at += static_cast<size_t>(n);
  }
  std::vector<float> cover(static_cast<size_t>(w) * static_cast<size_t>(h), 0.f);
  std::vector<std::pair<float, int>> crossings;
  // Adds one sample row's share, a quarter of a pixel's height, from xa to xb. From 1.5 to 3.25,
  // pixel 1 gets 0.5 * 0.25 = 0.125, pixel 2 gets 0.25 and pixel 3 gets 0.25 * 0.25 = 0.0625.
  auto span = [&](float* row, float xa, float xb) {
    xa = std::clamp(xa, 0.f, static_cast<float>(w));
    xb = std::clamp(xb, 0.f, static_cast<float>(w));
    if (xb <= xa) return;
    const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
    if (ia == ib) {
      row[ia] += (xb - xa) * 0.25f;
      return;
    }
    row[ia] += (static_cast<float>(ia + 1) - xa) * 0.25f;
    for (int i = ia + 1; i < ib; ++i) row[i] += 0.25f;
    // When xb was clamped to the right edge, ib equals w and lies past the row.
    if (ib < w) row[ib] += (xb - static_cast<float>(ib)) * 0.25f;
  };
  for (int y = 0; y < h; ++y) {
    float* row = &cover[static_cast<size_t>(y) * static_cast<size_t>(w)];
    for (int sample = 0; sample < 4; ++sample) {
      const float sy = static_cast<float>(y) + (static_cast<float>(sample) + 0.5f) / 4;
      crossings.clear();
      for (const Edge& e : edges) {
        const float lo = std::min(e.y0, e.y1), hi = std::max(e.y0, e.y1);
        // The upper end counts and the lower one does not, so a point shared by two edges that
        // continue in the same direction is crossed once.
        if (sy < lo || sy >= hi) continue;
        crossings.push_back({e.x0 + (sy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
      }
      std::sort(crossings.begin(), crossings.end());
      int winding = 0;
      float start = 0;
      // Walks the crossings from left to right and fills wherever the winding is not zero.
      // Overlapping contours of the same direction are filled once; one running the opposite way
      // inside another brings the sum back to 0 and leaves a hole.
      for (const auto& [x, dir] : crossings) {
        const int before = winding;
        winding += dir;
        if (before == 0 && winding != 0) start = x;
        if (before != 0 && winding == 0) span(row, start, x);
      }
    }
  }
  return cover;
}
}  // namespace

// Adds the begin (1) or end (2) item of a rounded clip. The marker is part of the fingerprint, as
// are the rectangle and radius, so a change of the corners repaints the area. A clip that lies
// outside the surrounding one adds no item.
void Drawer::AddRoundedClipItem(const DrawCommand& push, const SDL_Rect& around, int marker) {
  Item item;
  item.command = &push;
  item.marker = marker;
  item.clip = around;
  item.bounds = Meet(PixelRect(push.rect), around);
  if (IsEmpty(item.bounds)) return;
  PaintedItem painted;
  Fingerprint f;
  f.Add(static_cast<std::uint64_t>(100 + marker));
  AddPixels(f, PixelRect(push.rect)).Add(push.radius * scale_);
  AddPixels(f, item.bounds);
  painted.fingerprint = f.value();
  painted.bounds = ToRect(item.bounds);
  items_.push_back(std::move(item));
  current_.push_back(painted);
}

// Rasterises the contours into a texture just large enough for them, and reports its place in
// `dst` and the hash of the shape for the fingerprint. Returns null for an empty box or one above
// 16,777,216 pixels.
Drawer::SharedTexture Drawer::PathTextureFor(const DrawCommand& c, SDL_Rect& dst,
                                             std::uint64_t& hashOut) {
  std::vector<Vec2> px;
  px.reserve(c.points.size());
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vec2& p : c.points) {
    const Vec2 q{viewX_ + p.x * scale_, viewY_ + p.y * scale_};
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
    px.push_back(q);
  }
  const int bx = static_cast<int>(std::floor(x0)), by = static_cast<int>(std::floor(y0));
  const int w = static_cast<int>(std::ceil(x1)) - bx, h = static_cast<int>(std::ceil(y1)) - by;
  if (w <= 0 || h <= 0 || static_cast<long>(w) * h > 4096L * 4096L) return nullptr;
  // The same outline at the same place within its pixels (to a sixteenth) draws the same
  // texture: the key hashes the points as the rasteriser will see them (FNV-1a).
  std::uint64_t hash = 1469598103934665603ull;
  const auto mix = [&hash](long v) {
    for (int byte = 0; byte < 4; ++byte) {
      hash ^= static_cast<std::uint64_t>((v >> (8 * byte)) & 0xff);
      hash *= 1099511628211ull;
    }
  };
  for (Vec2& q : px) {
    q.x -= static_cast<float>(bx);
    q.y -= static_cast<float>(by);
    // Taken relative to the box and in sixteenths: 3.02 * 16 is 48.3 and 3.0 * 16 is 48, so both
    // hash alike, and an outline moved by whole pixels finds its texture again.
    mix(std::lround(q.x * 16));
    mix(std::lround(q.y * 16));
  }
  // The same points divided into other contours enclose a different area, so the counts belong to
  // the key.
  for (int n : c.counts) mix(n);
  // In its colour, as texts are.
  const Uint32 rgb = static_cast<Uint32>(Bytes(c.color) >> 8);
  const std::string hashed = std::to_string(hash) + "/" + std::to_string(w) + "x" +
                             std::to_string(h) + "/" + std::to_string(rgb);
  hashOut = hash;
  // Set before the lookup, because a cached texture may have been made for another place.
  dst = {bx, by, w, h};
  if (SharedTexture* t = paths_.Find(hashed)) return *t;
  {
    const std::vector<float> cover = Coverage(px, c.counts, w, h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < w; ++x) {
        // Sums of float shares can end slightly above 1; the limit keeps alpha from running over
        // its byte.
        const float v = std::min(
            1.f, cover[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]);
        row[x] = (static_cast<Uint32>(std::lround(v * 255)) << 24) | rgb;
      }
    }
    SDL_Texture* raw = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!raw) return nullptr;
    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
    return paths_.Insert(hashed, SharedTexture(raw, SDL_DestroyTexture),
                         static_cast<size_t>(w) * h * 4);
  }
}

// Gives the share of each pixel inside a disc, from 0 to 1 by 4 x 4 samples, for a square of 2 *
// radius. The masks are plain numbers that depend on no renderer, so Reset leaves them in place.
const std::vector<float>& Drawer::DiscMask(int radius) {
  auto [it, inserted] = discMasks_.try_emplace(radius);
  if (!inserted) return it->second;
  const int size = 2 * radius;
  it->second.resize(static_cast<size_t>(size) * static_cast<size_t>(size));
  const float r = static_cast<float>(radius);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float cover = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          cover += std::hypot(x + (sx + 0.5f) / 4 - r, y + (sy + 0.5f) / 4 - r) <= r ? 1 : 0;
      it->second[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
          cover / 16;
    }
  return it->second;
}

// Saves what lies under the four corners before the clip's content is drawn. The content may then
// cover them, and EndRoundedClip mixes the saved pixels back in outside the curve.
void Drawer::BeginRoundedClip(const Rect& rect, float radius) {
  RoundedClip clip;
  const SDL_Rect p = PixelRect(rect);
  clip.radius = std::min({Round(radius * scale_), p.w / 2, p.h / 2});
  if (clip.radius >= 1) {
    const int R = clip.radius;
    const int xs[2] = {p.x, p.x + p.w - R}, ys[2] = {p.y, p.y + p.h - R};
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 2; ++col) {
        const SDL_Rect corner{xs[col], ys[row], R, R};
        SDL_Rect area;
        if (!SDL_IntersectRect(&corner, &playClip_, &area)) continue;
        CornerPatch patch;
        patch.area = area;
        // Where the saved part starts in the disc mask. With R = 10, a right-hand corner at x =
        // 190 and a region starting at 195, it is 10 + 5 = 15.
        patch.maskX = col * R + (area.x - corner.x);
        patch.maskY = row * R + (area.y - corner.y);
        patch.before.resize(static_cast<size_t>(area.w) * static_cast<size_t>(area.h));
        // If the pixels cannot be read, this corner gets no patch and stays square.
        if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, patch.before.data(),
                                 area.w * 4) != 0)
          continue;
        clip.patches.push_back(std::move(patch));
      }
  }
  // Pushed even without patches, so that the next EndRoundedClip takes the entry of its own clip.
  rounded_.push_back(std::move(clip));
}

// Closes the innermost open clip: reads its corners again, now with the content, and blends them
// with the saved pixels by the disc mask.
void Drawer::EndRoundedClip() {
  if (rounded_.empty()) return;
  RoundedClip clip = std::move(rounded_.back());
  rounded_.pop_back();
  if (clip.patches.empty()) return;
  const std::vector<float>& mask = DiscMask(clip.radius);
  const size_t maskSide = static_cast<size_t>(2 * clip.radius);
  for (CornerPatch& patch : clip.patches) {
    const SDL_Rect& a = patch.area;
    std::vector<Uint32> after(patch.before.size());
    if (SDL_RenderReadPixels(renderer_, &a, SDL_PIXELFORMAT_ARGB8888, after.data(), a.w * 4) != 0)
      continue;
    for (int y = 0; y < a.h; ++y)
      for (int x = 0; x < a.w; ++x) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(a.w) + static_cast<size_t>(x);
        const float k = mask[static_cast<size_t>(patch.maskY + y) * maskSide +
                             static_cast<size_t>(patch.maskX + x)];
        const Uint32 in = after[i], out = patch.before[i];
        Uint32 mixed = 0xff000000u;
        for (int shift = 0; shift < 24; shift += 8) {
          // The mask weighs content against background: with 200 drawn, 100 saved and k = 0.25 the
          // channel becomes 50 + 75 = 125.
          const float v = static_cast<float>((in >> shift) & 0xff) * k +
                          static_cast<float>((out >> shift) & 0xff) * (1 - k);
          mixed |= static_cast<Uint32>(std::lround(v)) << shift;
        }
        after[i] = mixed;
      }
    // One texture per size serves all corners of that size, as its content matters only until the
    // copy below. Blending is off, since the mixing is already done.
    const std::string key = std::to_string(a.w) + "x" + std::to_string(a.h);
    SDL_Texture* texture = nullptr;
    if (TexturePtr* t = patches_.Find(key)) texture = t->get();
    if (!texture) {
      SDL_Texture* raw = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, a.w, a.h);
      if (!raw) continue;
      SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_NONE);
      texture = patches_.Insert(key, TexturePtr(raw), static_cast<size_t>(a.w) * a.h * 4).get();
    }
    SDL_UpdateTexture(texture, nullptr, after.data(), a.w * 4);
    SDL_RenderCopy(renderer_, texture, nullptr, &a);
  }
}

// Pictures are the only cached textures with an owner; theirs are dropped once the image itself is
// gone.
void Drawer::ForgetUnused() {
  images_.EraseIf([](const ImageTexture& t) { return t.owner.expired(); });
}

// Releases the textures, so it has to run while their renderer still exists. Forgetting the
// previous frame goes with whole_, which makes the next Draw paint everything.
void Drawer::Reset() {
  items_.clear();
  static_ = {};
  texts_.Clear();
  images_.Clear();
  corners_.Clear();
  previous_.clear();
  whole_ = true;
  paths_.Clear();
  patches_.Clear();
}

// --- RecordingCanvas ---

void RecordingCanvas::SetScale(float scale) {
  // Measured widths belong to the font size at the old scale and are dropped when it changes. Zero
  // and negative scales are ignored, because MeasureText divides by the scale.
  if (scale > 0 && scale != scale_) {
    scale_ = scale;
    widths_.clear();
  }
}

// Pushes recorded earlier are dropped as well; Draw ignores a pop that has no push left.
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

// When the shape will cover its shadow, only the parts that stay visible are painted. Each part
// clips the same full shadow, so its curved edges are those of the whole. Without such parts the
// shadow is filled in one piece.
void RecordingCanvas::FillShadow(const Rect& shape, float drop, float radius, Color color,
                                 bool coveredAbove) {
  const Rect shadow{shape.x, shape.y + drop, shape.w, shape.h};
  const std::vector<Rect> parts =
      coveredAbove ? ShadowShowsIn(shape, drop, radius) : std::vector<Rect>{};
  if (parts.empty()) return FillRect(shadow, color, radius);
  for (const Rect& part : parts) {
    PushClip(part);
    FillRect(shadow, color, radius);
    PopClip();
  }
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

// Prefers the image decoded beforehand, which must be an SdlImage, as the cast is unchecked.
// Otherwise the file is decoded when first drawn and kept under its name.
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
  // Copied because the frame is drawn later, when the caller's characters may be gone.
  c.text = std::string(utf8);
  c.size = size;
  c.font = font;
  c.bold = bold;
  c.color = color;
  frame_.push_back(std::move(c));
}

// Measures with the pixel size that will be drawn and converts back to reference pixels: at scale
// 0.5, size 40 uses the 20-pixel font, and a run 150 pixels wide measures 300. If the font cannot
// measure it, NullCanvas supplies the width.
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
  // Texts that keep changing would let the cache grow without end, so it is emptied once it holds
  // more than 8192 widths.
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

void RecordingCanvas::PushRoundedClip(const Rect& rect, float radius) {
  DrawCommand c;
  c.kind = DrawCommand::PushClip;
  c.rect = rect;
  c.radius = radius;
  frame_.push_back(std::move(c));
}

// Joins the contours into one list of points, with the length of each in `counts`; Coverage splits
// them again by those lengths, so the two must agree. Contours with fewer than three points
// enclose nothing and are skipped.
void RecordingCanvas::FillPath(const std::vector<std::vector<Vec2>>& contours, Color color) {
  DrawCommand c;
  c.kind = DrawCommand::Path;
  c.color = color;
  for (const auto& contour : contours) {
    if (contour.size() < 3) continue;
    c.points.insert(c.points.end(), contour.begin(), contour.end());
    c.counts.push_back(static_cast<int>(contour.size()));
  }
  if (!c.counts.empty()) frame_.push_back(std::move(c));
}

void RecordingCanvas::PopClip() {
  DrawCommand c;
  c.kind = DrawCommand::PopClip;
  frame_.push_back(std::move(c));
}

}  // namespace platform::sdl
