/*
 * Turns resource paths into files under the content folder and loads them as texts or sprites.
 * Each path or folder asked for must first pass SafeRelative. Texts go straight to the .txt file,
 * while sprites go through Resolve, a cache of weak references and then the installed decoder.
 */
#include "platform/io/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/io/Application.h"
#include "platform/io/Files.h"

namespace platform {
namespace {
Resources::ImageDecoder g_decoder;
// Keyed by the resolved file. The references are weak, so a sprite is freed with its last user and
// the next load makes it anew.
std::map<std::string, std::weak_ptr<Sprite>> g_sprites;

// Texts are word lists and the like: a few kilobytes.
constexpr std::size_t kTextLimit = 1u << 20;

const char* const kExtensions[] = {".txt", ".jpg", ".jpeg", ".png", ".webp",
                                   ".wav", ".ogg", ".oga",  ".mp3"};

bool SafeRelative(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  // Whole parts are compared: "a/../b" is refused, but "a..b" passes.
  for (const auto& part : std::filesystem::path(path)) {
    if (part == "..") return false;
  }
  return true;
}
}  // namespace

std::optional<std::string> Resources::Resolve(const std::string& path) {
  if (!SafeRelative(path)) return std::nullopt;
  const std::string base = Application::contentPath() + "/" + path;
  for (const char* ext : kExtensions) {
    std::string file = base + ext;
    if (FileExists(file)) return file;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  if (!SafeRelative(path)) return std::nullopt;
  const std::string file = Application::contentPath() + "/" + path + ".txt";
  return ReadFileText(file, kTextLimit);
}

std::optional<std::uintmax_t> Resources::TextSize(const std::string& path) {
  if (!SafeRelative(path)) return std::nullopt;
  std::error_code ec;
  const auto size =
      std::filesystem::file_size(Application::contentPath() + "/" + path + ".txt", ec);
  if (ec) return std::nullopt;
  return size;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
  auto file = Resolve(path);
  // Resolve tries .txt first, so a text with the same name as a picture also ends here.
  if (!file || file->ends_with(".txt")) return nullptr;
  if (auto it = g_sprites.find(*file); it != g_sprites.end()) {
    if (auto cached = it->second.lock()) return cached;
  }
  std::shared_ptr<Sprite> sprite;
  if (g_decoder) {
    sprite = g_decoder(*file);
  } else {
    sprite = std::make_shared<Sprite>();
    sprite->file = *file;
  }
  // A null from the decoder is not remembered, so the next load tries again.
  if (sprite) g_sprites[*file] = sprite;
  return sprite;
}

std::vector<TextAsset> Resources::LoadAllTexts(const std::string& folder) {
  std::vector<TextAsset> out;
  if (!SafeRelative(folder)) return out;
  namespace fs = std::filesystem;
  const fs::path root = fs::path(Application::contentPath());
  std::error_code ec;
  fs::recursive_directory_iterator it(root / folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".txt") continue;
    auto text = ReadFileText(it->path().string(), kTextLimit);
    if (!text) continue;
    // Relative to the content folder, not to `folder`, so that the result fits LoadText:
    // level_0/text/en_1.txt becomes "level_0/text/en_1".
    fs::path rel = fs::relative(it->path(), root, ec);
    rel.replace_extension();
    out.push_back({rel.generic_string(), std::move(*text)});
  }
  std::sort(out.begin(), out.end(),
            [](const TextAsset& a, const TextAsset& b) { return a.path < b.path; });
  return out;
}

void Resources::SetImageDecoder(ImageDecoder decoder) {
  g_decoder = std::move(decoder);
  // Sprites made by the previous decoder must not be served from the cache; callers still holding
  // one keep it.
  g_sprites.clear();
}
void Resources::ClearCache() {
  g_sprites.clear();
}

}  // namespace platform
