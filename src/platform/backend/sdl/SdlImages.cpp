/*
 * Decodes picture files into 32-bit ARGB surfaces and composes from them pictures of an exact
 * pixel size. DecodeSprite wraps what DecodeImage returns, and ComposeImage copies out the wanted
 * part, shrinks it with Halve, stretches it to size, blends the overlay and lets CutCorners fade
 * the corners last. The pixel loops read packed 32-bit values, so the surfaces they get must be
 * ARGB8888. Intermediate surfaces are freed on the way, and the finished one is handed to the
 * caller.
 */
#include "platform/backend/sdl/SdlImages.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/io/ImageHeader.h"

namespace platform::sdl {
namespace {
// Halves the surface with a 2x2 box filter, so that a later bilinear step never skips pixels.
SDL_Surface* Halve(SDL_Surface* in) {
  // An odd last row or column is dropped (5 wide becomes 2, from columns 0 to 3), while a side of
  // 1 stays 1 and the clamps below read its single line twice.
  const int w = std::max(1, in->w / 2), h = std::max(1, in->h / 2);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  for (int y = 0; y < h; ++y) {
    const int y0 = std::min(in->h - 1, 2 * y), y1 = std::min(in->h - 1, 2 * y + 1);
    const auto* r0 = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(in->pixels) + y0 * in->pitch);
    const auto* r1 = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(in->pixels) + y1 * in->pitch);
    auto* o =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(in->w - 1, 2 * x), x1 = std::min(in->w - 1, 2 * x + 1);
      const std::uint32_t p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
      std::uint32_t result = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        // Starting at 2 rounds the average to nearest: 1, 1, 1, 0 gives 5 / 4 = 1 rather than 0.
        std::uint32_t sum = 2;
        for (std::uint32_t v : p) sum += (v >> shift) & 0xff;
        result |= (sum / 4) << shift;
      }
      o[x] = result;
    }
  }
  return out;
}

void CutCorners(SDL_Surface* s, float radius) {
  // A radius over half the shorter side would make the corners overlap: 30 on a 100 x 40 picture
  // becomes 20.
  radius = std::min({radius, s->w / 2.f, s->h / 2.f});
  if (radius < 0.5f) return;
  const int span = static_cast<int>(std::ceil(radius));
  for (int y = 0; y < s->h; ++y) {
    const bool top = y < span, bottom = y >= s->h - span;
    if (!top && !bottom) continue;
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    const float cy = top ? radius : s->h - radius;
    const float py = y + 0.5f;
    for (int x = 0; x < s->w; ++x) {
      const bool left = x < span, right = x >= s->w - span;
      if (!left && !right) continue;
      const float cx = left ? radius : s->w - radius;
      const float px = x + 0.5f;
      // Only the quarter outside the corner's centre is round.
      if ((left ? px > cx : px < cx) || (top ? py > cy : py < cy)) continue;
      const float d = std::hypot(px - cx, py - cy);
      // Coverage falls from 1 to 0 across one pixel at the arc. With radius 10, pixel (2, 3) has
      // its centre 9.92 from the corner's centre, so coverage is 0.58 and an alpha of 255 becomes
      // 147.
      const float coverage = std::clamp(radius - d + 0.5f, 0.f, 1.f);
      if (coverage >= 1) continue;
      const std::uint32_t a = static_cast<std::uint32_t>(((row[x] >> 24) & 0xff) * coverage + 0.5f);
      row[x] = (row[x] & 0x00ffffffu) | (a << 24);
    }
  }
}
}  // namespace

SdlImage::SdlImage()
    : serial([] {
        // One counter is shared by all the images, and being atomic it gives distinct numbers even
        // when pictures are decoded on several threads.
        static std::atomic<std::uint64_t> next{1};
        return next++;
      }()) {}

SdlImage::~SdlImage() {
  if (surface) SDL_FreeSurface(surface);
}

std::shared_ptr<SdlImage> DecodeImage(const std::string& file) {
  // The decoder allocates whatever size the header claims: a small file claiming a huge
  // picture would cost gigabytes and seconds before failing or drawing anything.
  if (const std::string problem = ImageSizeProblem(file); !problem.empty()) {
    Log::Error("cannot decode image '" + file + "': " + problem);
    return nullptr;
  }
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    Log::Error("cannot decode image '" + file + "': " + IMG_GetError());
    return nullptr;
  }
  // Brings whatever format the file had to the one the pixel loops here expect.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) {
    Log::Error("cannot convert image '" + file + "': " + SDL_GetError());
    return nullptr;
  }
  auto image = std::make_shared<SdlImage>();
  image->surface = argb;
  return image;
}

std::shared_ptr<Sprite> DecodeSprite(const std::string& file) {
  auto image = DecodeImage(file);
  if (!image) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->file = file;
  sprite->width = image->surface->w;
  sprite->height = image->surface->h;
  // The sprite shares ownership of the image, so the surface lives at least as long as the sprite
  // holds it.
  sprite->native = image;
  return sprite;
}

Composed ComposeImage(const SdlImage& image, const SDL_Rect& srcIn, int width, int height,
                      float radius, Color overlay) {
  if (!image.surface || width <= 0 || height <= 0 || width > 16384 || height > 16384) return {};
  SDL_Rect bounds{0, 0, image.surface->w, image.surface->h}, src;
  // A source reaching past the picture is cut to it, and what remains is still stretched to the
  // full width and height.
  if (!SDL_IntersectRect(&srcIn, &bounds, &src)) return {};
  SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!part) return {};
  // Without blending, the blit copies alpha as it is instead of mixing the pixels with the blank
  // target.
  SDL_SetSurfaceBlendMode(image.surface, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(image.surface, &src, part, nullptr);
  // Halving stops once either side is under twice its target: 1000 x 800 for 200 x 200 goes to 500
  // x 400, then 250 x 200, and the bilinear step does the rest.
  while (part->w >= 2 * width && part->h >= 2 * height) {
    SDL_Surface* half = Halve(part);
    SDL_FreeSurface(part);
    if (!half) return {};
    part = half;
  }
  SDL_Surface* out = part;
  if (part->w != width || part->h != height) {
    out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_SoftStretchLinear(part, nullptr, out, nullptr) != 0) {
      SDL_FreeSurface(out);
      out = nullptr;
    }
    SDL_FreeSurface(part);
    if (!out) return {};
  }
  bool opaque = true;
  const auto channel = [](float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
  };
  // Black at opacity 0.5 gives oa 128 and keep 127, so a channel of 200 becomes (200 * 127 + 127)
  // / 255 = 100. Adding 127 rounds to nearest.
  const std::uint32_t oa = channel(overlay.a), keep = 255 - oa;
  const std::uint32_t orr = channel(overlay.r) * oa, og = channel(overlay.g) * oa,
                      ob = channel(overlay.b) * oa;
  for (int y = 0; y < out->h; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < out->w; ++x) {
      const std::uint32_t v = row[x];
      if ((v >> 24) != 0xff) opaque = false;
      if (oa == 0) continue;
      // The source-over blend a translucent fill drawn over the picture would make.
      const std::uint32_t r = (((v >> 16) & 0xff) * keep + orr + 127) / 255,
                          g = (((v >> 8) & 0xff) * keep + og + 127) / 255,
                          b = ((v & 0xff) * keep + ob + 127) / 255;
      row[x] = (v & 0xff000000u) | r << 16 | g << 8 | b;
    }
  }
  // Cutting comes after the opacity scan, so the faded corners do not count against `opaque`.
  CutCorners(out, radius);
  SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
  return {out, opaque};
}

}  // namespace platform::sdl
