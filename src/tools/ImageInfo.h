#pragma once
// Size and soundness of a photo file read from its own structure (PNG chunks, JPEG markers,
// WebP chunks), without decoding pixels: enough for the content check to tell a damaged or
// truncated photo from a good one and to know its size.
#include <cstdint>
#include <span>
#include <string>

struct ImageInfo {
  bool ok = false;
  std::string format;  // "png", "jpeg" or "webp"
  int width = 0;
  int height = 0;
  std::string error;  // why the file is not a sound picture, when !ok
};

ImageInfo ReadImageInfo(std::span<const std::uint8_t> bytes);
