#pragma once
// Resources packaged with the game, addressed by a path without extension relative to the
// content folder ("level_0/text/en_1", "level_0/image/1_h").
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A decoded picture. `native` belongs to the backend that decoded it; without a backend (unit
// tests) a sprite only knows its file.
struct Sprite {
  std::string file;
  int width = 0;
  int height = 0;
  std::shared_ptr<void> native;
};

struct TextAsset {
  std::string path;  // without extension, relative to the content folder
  std::string text;
};

class Resources {
 public:
  // The file that a resource path names: the first of <path>.txt, .jpg, .jpeg, .png, .webp,
  // .wav, .ogg, .oga, .mp3 (the web build's sounds) that exists, or nothing. Paths that climb out
  // of the content folder
  // ("..", absolute paths) name nothing.
  static std::optional<std::string> Resolve(const std::string& path);

  static std::optional<std::string> LoadText(const std::string& path);
  // The size in bytes of the file LoadText reads for `path`, without reading it; none when it
  // is missing.
  static std::optional<std::uintmax_t> TextSize(const std::string& path);
  static std::shared_ptr<Sprite> LoadSprite(const std::string& path);

  // Every text resource in the folder and below it, sorted by path.
  static std::vector<TextAsset> LoadAllTexts(const std::string& folder);

  // Installed by a backend so that sprites get decoded pixels.
  using ImageDecoder = std::function<std::shared_ptr<Sprite>(const std::string& file)>;
  static void SetImageDecoder(ImageDecoder decoder);
  // Forgets cached sprites (they are shared between loads of the same path).
  static void ClearCache();
};

}  // namespace platform
