/*
 * Checks ReadImageInfo on whole pictures, on damaged copies and on shortened ones. Load hands each
 * test the bytes of a file, and the bad inputs are made from those bytes in memory, so the
 * fixtures stay as they are. A good picture must give its format and size; a bad one must give ok
 * false, and the table of damaged cases also wants an error text.
 */
#include "tools/ImageInfo.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/io/Files.h"

namespace {
const std::string kFixture = std::string(BRIVOLAN_TEST_DIR) + "/tools/fixtures/broken-content";

std::vector<std::uint8_t> Load(const std::string& rel) {
  // A file that can't be read fails the test with its path, yet the test runs on with no bytes.
  auto bytes = platform::ReadFileBytes(rel);
  EXPECT_TRUE(bytes) << rel;
  return bytes.value_or(std::vector<std::uint8_t>{});
}

TEST(ImageInfo, ReadsTheSizeOfEachFormat) {
  struct Case {
    std::string file;
    const char* format;
    int width, height;
  };
  const Case cases[] = {
      {kFixture + "/level_0/image/1_h.jpg", "jpeg", 640, 700},
      {kFixture + "/level_0/image/2_h.png", "png", 100, 80},
      {kFixture + "/level_0/image/5_h.webp", "webp", 800, 660},
      {std::string(BRIVOLAN_SOURCE_DIR) + "/content/level_0/image/1_h.jpg", "jpeg", 1138, 640},
  };
  for (const auto& c : cases) {
    const auto info = ReadImageInfo(Load(c.file));
    EXPECT_TRUE(info.ok) << c.file << ": " << info.error;
    EXPECT_EQ(info.format, c.format) << c.file;
    EXPECT_EQ(info.width, c.width) << c.file;
    EXPECT_EQ(info.height, c.height) << c.file;
  }
}

TEST(ImageInfo, RejectsDamagedAndCutFiles) {
  const auto jpeg = Load(kFixture + "/level_0/image/1_h.jpg");
  const auto png = Load(kFixture + "/level_0/image/2_h.png");
  const auto webp = Load(kFixture + "/level_0/image/5_h.webp");
  auto cut = [](std::vector<std::uint8_t> b, size_t n) {
    b.resize(n);
    return b;
  };
  // The vector is taken by value, so jpeg, png and webp stay whole for later use. XOR with a
  // non-zero value is sure to change the byte.
  auto flip = [](std::vector<std::uint8_t> b, size_t at) {
    b[at] ^= 0x55;
    return b;
  };
  const std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {'G', 'I', 'F', '8', '9', 'a'},
      cut(jpeg, 3),
      cut(jpeg, 200),              // inside the headers
      cut(jpeg, jpeg.size() - 2),  // no end-of-image marker
      cut(png, 20),
      cut(png, png.size() - 12),  // no end chunk
      flip(png, 20),              // header CRC no longer matches
      cut(webp, 20),
      flip(webp, 12),  // unknown chunk that runs past the end
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    const auto info = ReadImageInfo(bad[i]);
    EXPECT_FALSE(info.ok) << "case " << i;
    EXPECT_FALSE(info.error.empty()) << "case " << i;
  }
  EXPECT_TRUE(ReadImageInfo(jpeg).ok);
  EXPECT_TRUE(ReadImageInfo(png).ok);
}

TEST(ImageInfo, EveryCutOfAPictureIsRejected) {
  for (const char* name : {"1_h.jpg", "2_h.png", "5_h.webp"}) {
    const auto bytes = Load(kFixture + "/level_0/image/" + name);
    ASSERT_TRUE(ReadImageInfo(bytes).ok) << name;
    // Starts at the empty prefix and stops one byte short of the whole picture, which was accepted
    // just above.
    for (size_t n = 0; n < bytes.size(); ++n) {
      const std::span<const std::uint8_t> prefix(bytes.data(), n);
      EXPECT_FALSE(ReadImageInfo(prefix).ok) << name << " cut to " << n << " bytes";
    }
  }
}

}  // namespace
