/*
 * Loads an image into one fixed 32-bit pixel layout, then answers questions about single pixels
 * and about areas. A failed load leaves no surface, so ok() has to be checked before At or InkIn,
 * which read the pixels directly. Near decides whether two colours match, and InkIn builds on it
 * and At to find what was drawn over a plain background.
 */
#pragma once
// A saved PNG read back into memory, for the checks that draw headless with the SDL backend and
// look at the pixels.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/core/Geometry.h"

namespace picture {

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}
// Rounds to the nearest level: a channel of 0.5 gives 127.5, which becomes 128.
inline Rgb ToRgb(platform::Color c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}
inline bool Near(Rgb a, Rgb b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

class Picture {
 public:
  explicit Picture(const std::string& file) {
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
      // At reads each pixel as one Uint32 with red in bits 16 to 23, so every file format is
      // converted to that layout first.
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }
  Rgb At(int x, int y) const {
    // The pitch counts bytes and may include row padding, so the row is found on a byte pointer
    // before the cast.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                      y * surface_->pitch);
    const Uint32 p = row[x];
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
            static_cast<int>(p & 0xff)};
  }
  Rgb At(platform::Vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
  // The bounding box of the pixels inside `area` that differ from `background`, and their count.
  struct Ink {
    int count = 0;
    // With no ink these stay inverted (x1 < x0); otherwise both ends are inclusive, so the width
    // is x1 - x0 + 1.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  };
  Ink InkIn(const platform::Rect& area, Rgb background, int tolerance = 24) const {
    Ink ink;
    // Edges are truncated and the far one is excluded: y 10.6 with h 5 scans rows 10 to 14.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y)
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x) {
        if (Near(At(x, y), background, tolerance)) continue;
        ++ink.count;
        ink.x0 = std::min(ink.x0, x);
        ink.y0 = std::min(ink.y0, y);
        ink.x1 = std::max(ink.x1, x);
        ink.y1 = std::max(ink.y1, y);
      }
    return ink;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

}  // namespace picture
