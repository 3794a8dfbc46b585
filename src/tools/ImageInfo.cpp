/*
 * Finds the size of a PNG, JPEG or WebP picture from its structure, without decoding a pixel, and
 * notices files that are cut short. ReadImageInfo picks the reader by the first bytes; each reader
 * walks its format's chunks or segments and ends in Done with the size or in Fail with a reason.
 * The byte helpers do no bounds checks, so a reader must compare an offset or length with the end
 * of the data before it reads there.
 */
#include "tools/ImageInfo.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {
using Bytes = std::span<const std::uint8_t>;

std::uint32_t Be32(Bytes b, size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}
std::uint32_t Be16(Bytes b, size_t at) {
  return (std::uint32_t{b[at]} << 8) | b[at + 1];
}
std::uint32_t Le16(Bytes b, size_t at) {
  return b[at] | (std::uint32_t{b[at + 1]} << 8);
}
std::uint32_t Le24(Bytes b, size_t at) {
  return Le16(b, at) | (std::uint32_t{b[at + 2]} << 16);
}
std::uint32_t Le32(Bytes b, size_t at) {
  return Le24(b, at) | (std::uint32_t{b[at + 3]} << 24);
}

ImageInfo Fail(const char* format, std::string error) {
  ImageInfo info;
  info.format = format;
  info.error = std::move(error);
  return info;
}

ImageInfo Done(const char* format, std::uint32_t width, std::uint32_t height) {
  if (width == 0 || height == 0 || width > 1u << 16 || height > 1u << 16)
    return Fail(format, "implausible size " + std::to_string(width) + "x" + std::to_string(height));
  ImageInfo info;
  info.ok = true;
  info.format = format;
  info.width = static_cast<int>(width);
  info.height = static_cast<int>(height);
  return info;
}

// The CRC-32 that PNG chunks carry, one byte a step through a table built on the first call.
std::uint32_t Crc32(Bytes data) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t byte : data) c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

ImageInfo ReadPng(Bytes b) {
  size_t pos = 8;
  std::uint32_t width = 0, height = 0;
  bool header = false, data = false;
  while (true) {
    // Length, type and CRC take 12 bytes around a chunk's data. Once they fit, the subtraction in
    // the next length test cannot go below zero.
    if (pos + 12 > b.size()) return Fail("png", "truncated: no end chunk");
    const std::uint32_t length = Be32(b, pos);
    if (length > b.size() - pos - 12) return Fail("png", "truncated chunk");
    const std::string_view type(reinterpret_cast<const char*>(b.data() + pos + 4), 4);
    // The CRC covers type and data but not the length, hence length + 4 bytes from pos + 4.
    if (Crc32(b.subspan(pos + 4, length + 4)) != Be32(b, pos + 8 + length))
      return Fail("png", "damaged chunk " + std::string(type));
    if (!header) {
      if (type != "IHDR" || length != 13) return Fail("png", "no header chunk first");
      width = Be32(b, pos + 8);
      height = Be32(b, pos + 12);
      header = true;
    } else if (type == "IDAT") {
      data = true;
    } else if (type == "IEND") {
      if (!data) return Fail("png", "no image data");
      return Done("png", width, height);
    }
    pos += 12 + length;
  }
}

bool IsStartOfFrame(std::uint8_t m) {
  // 0xC4, 0xC8 and 0xCC lie in the range but do not start a frame.
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

ImageInfo ReadJpeg(Bytes b) {
  size_t pos = 2;
  std::uint32_t width = 0, height = 0;
  bool frame = false;
  while (true) {
    if (pos + 2 > b.size()) return Fail("jpeg", "truncated before the image data");
    if (b[pos] != 0xFF) return Fail("jpeg", "damaged marker structure");
    while (pos < b.size() && b[pos] == 0xFF) ++pos;  // fill bytes
    if (pos >= b.size()) return Fail("jpeg", "truncated");
    const std::uint8_t marker = b[pos++];
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD9) return Fail("jpeg", "ends before the image data");
    if (pos + 2 > b.size()) return Fail("jpeg", "truncated segment");
    const std::uint32_t length = Be16(b, pos);
    if (length < 2 || pos + length > b.size()) return Fail("jpeg", "truncated segment");
    if (IsStartOfFrame(marker)) {
      if (length < 8) return Fail("jpeg", "damaged frame header");
      // Two length bytes and one precision byte come first, then the height before the width.
      height = Be16(b, pos + 3);
      width = Be16(b, pos + 5);
      frame = true;
    }
    pos += length;
    if (marker == 0xDA) break;
  }
  if (!frame) return Fail("jpeg", "no frame header before the image data");
  // The entropy-coded data runs to the end-of-image marker; a cut file lacks it.
  for (size_t i = b.size(); i-- > pos + 1;) {
    // Searching from the back accepts files with extra bytes after the marker; i - 1 stays at or
    // after pos, so the headers are not searched.
    if (b[i - 1] == 0xFF && b[i] == 0xD9) return Done("jpeg", width, height);
  }
  return Fail("jpeg", "truncated: no end-of-image marker");
}

ImageInfo ReadWebp(Bytes b) {
  const std::uint32_t riff = Le32(b, 4);
  // riff counts from byte 8, so it includes the four of "WEBP". The caller has made sure of 16
  // bytes, which keeps size() - 8 from wrapping.
  if (riff < 4 || riff > b.size() - 8) return Fail("webp", "truncated");
  const size_t end = 8 + size_t{riff};
  for (size_t pos = 12; pos + 8 <= end;) {
    const std::string_view type(reinterpret_cast<const char*>(b.data() + pos), 4);
    const std::uint32_t length = Le32(b, pos + 4);
    if (length > end - pos - 8) return Fail("webp", "truncated chunk");
    const Bytes data = b.subspan(pos + 8, length);
    if (type == "VP8X") {
      if (length < 10) return Fail("webp", "damaged header");
      // Each side is stored in 24 bits as one less than its size: 639 means 640.
      return Done("webp", Le24(data, 4) + 1, Le24(data, 7) + 1);
    }
    if (type == "VP8 ") {
      if (length < 10 || data[3] != 0x9D || data[4] != 0x01 || data[5] != 0x2A)
        return Fail("webp", "damaged frame");
      // The low 14 bits hold the size; the upper two are a scaling hint.
      return Done("webp", Le16(data, 6) & 0x3FFF, Le16(data, 8) & 0x3FFF);
    }
    if (type == "VP8L") {
      if (length < 5 || data[0] != 0x2F) return Fail("webp", "damaged frame");
      const std::uint32_t bits = Le32(data, 1);
      // One 32-bit value holds both sides less one, the width in the low 14 bits and the height in
      // the next 14.
      return Done("webp", (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    // Chunks are padded to an even length: 5 bytes of data move pos on by 8 + 5 + 1 = 14.
    pos += 8 + length + (length & 1);
  }
  return Fail("webp", "no image chunk");
}
}  // namespace

// The content decides, not the file name: a PNG saved as .jpg is read as a PNG.
ImageInfo ReadImageInfo(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= 8 && std::equal(kPng, kPng + 8, bytes.begin())) return ReadPng(bytes);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
    return ReadJpeg(bytes);
  if (bytes.size() >= 16 &&
      std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) == "RIFF" &&
      std::string_view(reinterpret_cast<const char*>(bytes.data() + 8), 4) == "WEBP")
    return ReadWebp(bytes);
  return Fail("", "not a PNG, JPEG or WebP picture");
}
