#pragma once
// Decoded pictures (the `native` of a Sprite) and the resampling that turns a part of one into
// the exact pixels drawn on screen: box-filtered when shrunk a lot, then bilinear, with
// anti-aliased rounded corners.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/io/Resources.h"

namespace platform::sdl {

struct SdlImage {
  SDL_Surface* surface = nullptr;  // ARGB8888, owned
  // Tells pictures apart for as long as the program runs, even one decoded where an earlier
  // one was freed.
  const std::uint64_t serial;
  SdlImage();
  ~SdlImage();
};

// Decodes a JPEG, PNG or WebP file; logs and returns null when it cannot, or when its header
// gives no size or one larger than kMaxImageSide a side (then nothing is decoded).
std::shared_ptr<SdlImage> DecodeImage(const std::string& file);
// The decoder installed into Resources.
std::shared_ptr<Sprite> DecodeSprite(const std::string& file);
// What a composed picture is: whether every pixel outside its four cut corners (squares of
// the radius, rounded up) is opaque.
struct Composed {
  SDL_Surface* surface = nullptr;
  bool opaqueInside = false;
};
// The part `src` of the image resampled to `width` x `height` pixels with corners of `radius`
// pixels cut round (alpha-faded over one pixel), and `overlay` (a colour with its opacity;
// none when transparent) laid over its colours. Null when the sizes are unusable.
Composed ComposeImage(const SdlImage& image, const SDL_Rect& src, int width, int height,
                      float radius, Color overlay = {0, 0, 0, 0});

}  // namespace platform::sdl
