#include "platform/io/ImageHeader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

using Bytes = const std::uint8_t*;

std::uint32_t Be16(Bytes b) {
  return std::uint32_t{b[0]} << 8 | b[1];
}
std::uint32_t Be32(Bytes b) {
  return Be16(b) << 16 | Be16(b + 2);
}
std::uint32_t Le16(Bytes b) {
  return b[0] | std::uint32_t{b[1]} << 8;
}
std::uint32_t Le24(Bytes b) {
  return Le16(b) | std::uint32_t{b[2]} << 16;
}
std::uint32_t Le32(Bytes b) {
  return Le24(b) | std::uint32_t{b[3]} << 24;
}

bool Read(std::istream& in, std::uint8_t* into, std::size_t count) {
  in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
  return static_cast<std::size_t>(in.gcount()) == count;
}

std::optional<ImageSize> Size(std::uint32_t width, std::uint32_t height) {
  // Sizes beyond any int are as unusable as zero ones; both are refused the same way.
  constexpr std::uint32_t kLargest = 1u << 30;
  if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
  return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

// After the signature: the first chunk, which must be IHDR.
std::optional<ImageSize> PngSize(std::istream& in) {
  std::uint8_t chunk[16];
  if (!Read(in, chunk, sizeof chunk)) return std::nullopt;
  if (Be32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return std::nullopt;
  return Size(Be32(chunk + 8), Be32(chunk + 12));
}

bool IsStartOfFrame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// After the start-of-image marker: segment after segment up to the frame header. Each segment
// costs one small read, whatever its length.
std::optional<ImageSize> JpegSize(std::istream& in) {
  for (;;) {
    std::uint8_t byte = 0;
    if (!Read(in, &byte, 1) || byte != 0xFF) return std::nullopt;
    while (byte == 0xFF) {  // fill bytes before the marker
      if (!Read(in, &byte, 1)) return std::nullopt;
    }
    const std::uint8_t marker = byte;
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    // The image data or its end before any frame header: no size to be had.
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
    std::uint8_t length[2];
    if (!Read(in, length, 2) || Be16(length) < 2) return std::nullopt;
    if (IsStartOfFrame(marker)) {
      std::uint8_t frame[5];  // precision, height, width
      if (Be16(length) < 2 + sizeof frame || !Read(in, frame, sizeof frame)) return std::nullopt;
      return Size(Be16(frame + 3), Be16(frame + 1));
    }
    if (!in.seekg(Be16(length) - 2, std::ios::cur)) return std::nullopt;
  }
}

// After "RIFF", its size and "WEBP": the first chunk, which carries the size in each of the
// three forms.
std::optional<ImageSize> WebpSize(std::istream& in) {
  std::uint8_t chunk[8 + 10];
  if (!Read(in, chunk, sizeof chunk)) return std::nullopt;
  const Bytes data = chunk + 8;
  if (std::memcmp(chunk, "VP8X", 4) == 0) return Size(Le24(data + 4) + 1, Le24(data + 7) + 1);
  if (std::memcmp(chunk, "VP8 ", 4) == 0) {
    if (data[3] != 0x9D || data[4] != 0x01 || data[5] != 0x2A) return std::nullopt;
    return Size(Le16(data + 6) & 0x3FFF, Le16(data + 8) & 0x3FFF);
  }
  if (std::memcmp(chunk, "VP8L", 4) == 0) {
    if (data[0] != 0x2F) return std::nullopt;
    const std::uint32_t bits = Le32(data + 1);
    return Size((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImageSize> ReadImageSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<std::uint8_t, 12> head{};
  if (!in || !Read(in, head.data(), 3)) return std::nullopt;
  if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
    in.seekg(2);
    return JpegSize(in);
  }
  if (!Read(in, head.data() + 3, 5)) return std::nullopt;
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (std::memcmp(head.data(), kPng, 8) == 0) return PngSize(in);
  if (!Read(in, head.data() + 8, 4)) return std::nullopt;
  if (std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(head.data() + 8, "WEBP", 4) == 0)
    return WebpSize(in);
  return std::nullopt;
}

std::string ImageSizeProblem(const std::string& file) {
  const auto size = ReadImageSize(file);
  if (!size) return "no PNG, JPEG or WebP header with a size";
  if (size->width <= kMaxImageSide && size->height <= kMaxImageSide) return {};
  return std::to_string(size->width) + "x" + std::to_string(size->height) + " is larger than " +
         std::to_string(kMaxImageSide) + "x" + std::to_string(kMaxImageSide);
}

}  // namespace platform
