#pragma once
// Real picture files whose header is made to claim another size, the way a damaged or forged
// photo would: everything after the header stays as it was.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace imagefixture {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << file;
  return {std::istreambuf_iterator<char>(in), {}};
}
inline void Save(const std::string& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out) << file;
}

inline void PutBe16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v >> 8);
  b[at + 1] = static_cast<std::uint8_t>(v);
}
inline void PutBe32(Bytes& b, std::size_t at, std::uint32_t v) {
  PutBe16(b, at, v >> 16);
  PutBe16(b, at + 2, v & 0xFFFF);
}
inline void PutLe24(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 3; ++i)
    b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= data[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

// The PNG with its IHDR size replaced, and the chunk's checksum with it, so that a decoder
// believes it.
inline Bytes PngClaiming(Bytes png, std::uint32_t width, std::uint32_t height) {
  EXPECT_GE(png.size(), 33u);
  PutBe32(png, 16, width);
  PutBe32(png, 20, height);
  PutBe32(png, 29, Crc32(png.data() + 12, 17));
  return png;
}

// The JPEG with the size in its frame header replaced. The frame header is found by walking the
// segments from the start.
inline Bytes JpegClaiming(Bytes jpeg, std::uint32_t width, std::uint32_t height) {
  std::size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    const std::uint8_t marker = jpeg[at + 1];
    const std::size_t length = std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
    if (marker >= 0xC0 && marker <= 0xC3) {
      PutBe16(jpeg, at + 5, height);
      PutBe16(jpeg, at + 7, width);
      return jpeg;
    }
    at += 2 + length;
  }
  ADD_FAILURE() << "no frame header found";
  return jpeg;
}

// A simple WebP wrapped in the extended form, whose VP8X chunk claims the size (the simple
// form cannot state more than 16383 pixels a side).
inline Bytes WebpClaiming(const Bytes& webp, std::uint32_t width, std::uint32_t height) {
  Bytes out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'X', 10, 0, 0, 0};
  out.resize(out.size() + 10, 0);
  PutLe24(out, 24, width - 1);
  PutLe24(out, 27, height - 1);
  out.insert(out.end(), webp.begin() + 12, webp.end());
  const std::uint32_t riff = static_cast<std::uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i)
    out[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riff >> (8 * i));
  return out;
}

}  // namespace imagefixture
