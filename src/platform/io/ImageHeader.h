#pragma once
// The size of a picture read from its file's header, before any pixel is decoded: a decoder
// allocates what the header claims, so a small file that claims a huge size costs gigabytes
// and seconds. The backends check it first.
#include <optional>
#include <string>

namespace platform {

struct ImageSize {
  int width = 0;
  int height = 0;
};

// The longest side a picture may have to be decoded: the photos are a little over 1000 pixels
// wide, and a 4096 x 4096 picture already takes 64 MB decoded.
inline constexpr int kMaxImageSide = 4096;

// The size that the header of a PNG (IHDR), JPEG (start of frame) or WebP (VP8, VP8L or VP8X
// chunk) file gives. Only the header is read; a JPEG's segments before its frame header are
// skipped, not read. None when the file cannot be read, is none of these formats or its header
// is cut short or gives no size.
std::optional<ImageSize> ReadImageSize(const std::string& file);

// Why the picture in `file` must not be decoded ("30000x30000 is larger than 4096x4096", "no
// PNG, JPEG or WebP header"), or empty when it may be.
std::string ImageSizeProblem(const std::string& file);

}  // namespace platform
