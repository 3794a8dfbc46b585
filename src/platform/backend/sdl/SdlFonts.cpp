/*
 * Opens the shipped fonts through SDL_ttf when they are first asked for and keeps them for reuse.
 * Get asks Resolve for a file that can be read, Resolve tries candidates through LoadFile, and Get
 * then opens the bytes in memory at the wanted size. File bytes, resolved indexes and open fonts
 * are each cached, and the open fonts are closed least recently used first.
 */
#include "platform/backend/sdl/SdlFonts.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"

namespace platform::sdl {
namespace {
constexpr std::size_t kFontLimit = 32u << 20;  // the shipped fonts are a few hundred kilobytes

// Laid out to match FileIndex: two entries per face, regular before bold.
const char* const kFileNames[] = {
    "comfortaa/Comfortaa-Regular.ttf", "comfortaa/Comfortaa-Bold.ttf",  // Title
    "open-sans/OpenSans-Regular.ttf",  "open-sans/OpenSans-Bold.ttf",   // Body
    "andika/Andika-Regular.ttf",       "andika/Andika-Bold.ttf",        // Tile
};

// A face of value 1 in bold gives 1 * 2 + 1 = 3, OpenSans-Bold.
int FileIndex(FontFace face, bool bold) {
  return static_cast<int>(face) * 2 + (bold ? 1 : 0);
}
}  // namespace

const char* FontLibrary::FileName(FontFace face, bool bold) {
  return kFileNames[FileIndex(face, bold)];
}

FontLibrary::~FontLibrary() {
  // Fonts have to be closed before TTF_Quit shuts the library down. files_ is destroyed after this
  // body, so the bytes outlast the fonts reading them.
  for (auto& [key, entry] : open_) TTF_CloseFont(entry.metrics.font);
  open_.clear();
  if (ttfReady_) TTF_Quit();
}

bool FontLibrary::LoadFile(int index) {
  FileData& f = files_[index];
  // A failed read is remembered as well, so its error is logged once.
  if (f.tried) return !f.bytes.empty();
  f.tried = true;
  const std::string path = Application::contentPath() + "/fonts/" + kFileNames[index];
  auto bytes = ReadFileBytes(path, kFontLimit);
  if (!bytes || bytes->empty()) {
    Log::Error("font '" + path + "' is missing or unreadable");
    return false;
  }
  f.bytes.assign(bytes->begin(), bytes->end());
  return true;
}

int FontLibrary::Resolve(int wanted) {
  if (resolved_[wanted] != -2) return resolved_[wanted];
  // The other weight of the same face first, then the other faces in order.
  int order[kFiles] = {wanted, wanted ^ 1, 0, 1, 2, 3};
  int chosen = -1;
  for (int candidate : order) {
    if (candidate < 0 || candidate >= kFiles) continue;
    if (LoadFile(candidate)) {
      chosen = candidate;
      break;
    }
  }
  // The list above may leave out files 4 and 5: for wanted 0 it is 0, 1, 0, 1, 2, 3. This pass
  // reaches them.
  if (chosen < 0) {
    for (int i = 0; i < kFiles && chosen < 0; ++i)
      if (LoadFile(i)) chosen = i;
  }
  if (chosen < 0)
    Log::Error(std::string("no shipped font can be opened for ") + kFileNames[wanted] +
               "; text is not drawn");
  else if (chosen != wanted)
    Log::Error(std::string("using ") + kFileNames[chosen] + " in place of " + kFileNames[wanted]);
  resolved_[wanted] = chosen;
  return chosen;
}

const FontMetrics& FontLibrary::Get(FontFace face, bool bold, int pixelSize) {
  if (ttfFailed_) return none_;
  if (!ttfReady_) {
    if (TTF_Init() != 0) {
      ttfFailed_ = true;
      Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
      return none_;
    }
    ttfReady_ = true;
  }
  const int index = Resolve(FileIndex(face, bold));
  if (index < 0) return none_;
  pixelSize = std::clamp(pixelSize, 1, 2000);
  // The clamp keeps the size within the low 16 bits: file 3 at 40 pixels is 3 * 65536 + 40 =
  // 196648.
  const Key key = static_cast<Key>(index) << 16 | static_cast<Key>(pixelSize);
  if (auto it = open_.find(key); it != open_.end()) {
    // splice moves the node without invalidating the iterator kept in the entry.
    recent_.splice(recent_.begin(), recent_, it->second.use);
    return it->second.metrics;
  }
  const auto& bytes = files_[index].bytes;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!font) {
    Log::Error(std::string("cannot open font ") + kFileNames[index] + ": " + TTF_GetError());
    // Do not try this file again at every size.
    files_[index].bytes.clear();
    // With the bytes gone and `tried` still set, LoadFile now refuses this file, so the next Get
    // resolves to another one.
    for (int& r : resolved_)
      if (r == index) r = -2;
    return none_;
  }
  // Light hinting keeps the letter shapes true at the large sizes the game uses.
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  FontMetrics m;
  m.font = font;
  m.ascent = TTF_FontAscent(font);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  m.capHeight = TTF_GlyphMetrics32(font, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0
                    ? maxy
                    : m.ascent * 7 / 10;
  // Evicting ends the reference an earlier Get returned for that font, so callers should not hold
  // on to one across later calls.
  if (open_.size() >= kMaxOpenFonts) {
    const Key old = recent_.back();
    recent_.pop_back();
    TTF_CloseFont(open_[old].metrics.font);
    open_.erase(old);
  }
  recent_.push_front(key);
  auto& entry = open_[key];
  entry.metrics = m;
  entry.use = recent_.begin();
  return entry.metrics;
}

}  // namespace platform::sdl
