// A picture's size read from its header before decoding, and the pictures too large to decode.
#include "platform/io/ImageHeader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ImageFixtures.h"

namespace {

namespace fs = std::filesystem;
using imagefixture::Bytes;

const std::string kFixtures = std::string(BRIVOLAN_TEST_DIR) + "/tools/fixtures/broken-content";
const std::string kJpeg = kFixtures + "/level_0/image/1_h.jpg";   // 640 x 700
const std::string kPng = kFixtures + "/level_0/image/2_h.png";    // 100 x 80
const std::string kWebp = kFixtures + "/level_0/image/5_h.webp";  // 800 x 660
// This picture is the game's own content, not a fixture: replacing it with one of another size
// breaks the 1138 x 640 row below.
const std::string kPhoto = std::string(BRIVOLAN_SOURCE_DIR) + "/content/level_0/image/1_h.jpg";

class ImageHeaderTest : public ::testing::Test {
 protected:
  ImageHeaderTest()
      : dir_(fs::temp_directory_path() / ("brivolan-header-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }
  ~ImageHeaderTest() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Write(const std::string& name, const Bytes& bytes) const {
    const std::string file = (dir_ / name).string();
    imagefixture::Save(file, bytes);
    return file;
  }
  fs::path dir_;
};

// Works on a copy, so the fixture stays whole for later cases. An n beyond the size would pad with
// zeros instead of cutting.
Bytes Cut(Bytes b, std::size_t n) {
  b.resize(n);
  return b;
}

// A JPEG whose frame header comes after a 60 KB metadata segment, as a camera's thumbnail puts
// it: the segment is skipped, not read.
Bytes WithLargeSegmentFirst(const Bytes& jpeg) {
  // The two bytes of the start marker must stay in front; the new segment goes between them and
  // the rest of the picture.
  Bytes out(jpeg.begin(), jpeg.begin() + 2);
  // Has to fit the segment's 16-bit length field: 60000 is 0xEA60, written high byte first as EA
  // 60.
  const std::size_t length = 60000;
  out.insert(out.end(), {0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8),
                         static_cast<std::uint8_t>(length & 0xFF)});
  // The length counts its own two bytes, so 59998 bytes of filler follow. The filler holds no 0xFF
  // and so nothing that looks like a marker.
  out.resize(out.size() + length - 2, 0xAB);
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

// The header of a lossless WebP: its size packed in 14-bit fields.
Bytes LosslessWebpHeader(std::uint32_t width, std::uint32_t height) {
  // Each field holds the size less one, so 14 bits reach 16384 and a size of 0 cannot be written.
  // For 321 x 123 this is 320 | 122 << 14 = 0x1E8140.
  const std::uint32_t bits = (width - 1) | (height - 1) << 14;
  Bytes b = {'R', 'I', 'F', 'F', 22,  0,  0, 0, 'W', 'E', 'B',
             'P', 'V', 'P', '8', 'L', 10, 0, 0, 0,   0x2F};
  // Lowest byte first: 0x1E8140 becomes 40 81 1E 00.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  // The 21 bytes above and these 4 are padded to 30, which agrees with both lengths in the header:
  // 22 after the first 8 bytes, and 10 after the first 20.
  b.resize(30, 0);
  return b;
}

TEST_F(ImageHeaderTest, TheSizeComesFromTheHeaderOfEachFormat) {
  using imagefixture::JpegClaiming;
  using imagefixture::PngClaiming;
  using imagefixture::WebpClaiming;
  const Bytes jpeg = imagefixture::Load(kJpeg), png = imagefixture::Load(kPng),
              webp = imagefixture::Load(kWebp), photo = imagefixture::Load(kPhoto);
  struct Case {
    const char* name;
    Bytes bytes;
    int width, height;  // 0: no size
    // How the message must begin; empty means there must be no message.
    const char* problem;
  };
  // The claiming cases carry a false size in the header of a real picture, so a huge size can be
  // tested without a huge file. 4096 itself is allowed on either side and 4097 is not. A width of
  // 0, or one too large for an int, counts as no size at all.
  const Case cases[] = {
      {"jpeg", jpeg, 640, 700, ""},
      {"png", png, 100, 80, ""},
      {"webp", webp, 800, 660, ""},
      {"lossless_webp", LosslessWebpHeader(321, 123), 321, 123, ""},
      {"lossless_webp_of_16384", LosslessWebpHeader(16384, 16384), 16384, 16384,
       "16384x16384 is larger than 4096x4096"},
      {"shipped_photo", photo, 1138, 640, ""},
      {"jpeg_after_a_large_segment", WithLargeSegmentFirst(jpeg), 640, 700, ""},
      {"photo_claiming_30000", JpegClaiming(photo, 30000, 30000), 30000, 30000,
       "30000x30000 is larger than 4096x4096"},
      {"png_claiming_30000", PngClaiming(png, 30000, 30000), 30000, 30000,
       "30000x30000 is larger than 4096x4096"},
      {"webp_claiming_30000", WebpClaiming(webp, 30000, 30000), 30000, 30000,
       "30000x30000 is larger than 4096x4096"},
      {"png_at_the_limit", PngClaiming(png, 4096, 4096), 4096, 4096, ""},
      {"png_one_wider", PngClaiming(png, 4097, 16), 4097, 16, "4097x16 is larger than 4096x4096"},
      {"png_one_taller", PngClaiming(png, 16, 4097), 16, 4097, "16x4097 is larger than 4096x4096"},
      {"png_past_any_int", PngClaiming(png, 0xFFFFFFFFu, 1), 0, 0, "no PNG"},
      {"png_of_no_width", PngClaiming(png, 0, 80), 0, 0, "no PNG"},
      {"png_cut_in_its_header", Cut(png, 20), 0, 0, "no PNG"},
      {"jpeg_cut_before_its_frame", Cut(jpeg, 20), 0, 0, "no PNG"},
      {"webp_cut_in_its_header", Cut(webp, 24), 0, 0, "no PNG"},
      {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, 0, 0, "no PNG"},
      {"empty", {}, 0, 0, "no PNG"},
  };
  for (const Case& c : cases) {
    const std::string file = Write(std::string(c.name) + ".img", c.bytes);
    const auto size = platform::ReadImageSize(file);
    EXPECT_EQ(size.has_value(), c.width != 0) << c.name;
    if (size) {
      EXPECT_EQ(size->width, c.width) << c.name;
      EXPECT_EQ(size->height, c.height) << c.name;
    }
    const std::string problem = platform::ImageSizeProblem(file);
    // rfind from position 0 asks whether the message starts with the text. An empty text fits any
    // message, so the next check is what catches an unexpected one.
    EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.name << ": " << problem;
    EXPECT_EQ(problem.empty(), *c.problem == '\0') << c.name;
  }
  EXPECT_FALSE(platform::ReadImageSize((dir_ / "missing.png").string()));
}

}  // namespace
