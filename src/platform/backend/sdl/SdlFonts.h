#pragma once
// The shipped fonts, opened lazily per face, weight and pixel size. Font files are read once
// into memory; a missing file falls back to another shipped font with one error line.
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/Graphics.h"

namespace platform::sdl {

struct FontMetrics {
  TTF_Font* font = nullptr;
  int ascent = 0;     // pixels above the baseline
  int capHeight = 0;  // height of a capital letter, for centring a line optically
};

class FontLibrary {
 public:
  FontLibrary() = default;
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font at that pixel size; `font` is null when no shipped font can be opened.
  const FontMetrics& Get(FontFace face, bool bold, int pixelSize);
  // The file name (under the fonts folder) used for a face and weight.
  static const char* FileName(FontFace face, bool bold);

 private:
  static constexpr int kFiles = 6;
  static constexpr size_t kMaxOpenFonts = 48;
  bool LoadFile(int index);
  int Resolve(int wanted);  // the file that serves a wanted one, or -1

  struct FileData {
    bool tried = false;
    std::vector<unsigned char> bytes;
  };
  FileData files_[kFiles];
  int resolved_[kFiles] = {-2, -2, -2, -2, -2, -2};  // -2: not resolved yet
  bool ttfReady_ = false;
  bool ttfFailed_ = false;

  using Key = std::uint32_t;  // file index and pixel size
  struct Entry {
    FontMetrics metrics;
    std::list<Key>::iterator use;
  };
  std::map<Key, Entry> open_;
  std::list<Key> recent_;  // most recently used first
  FontMetrics none_;
};

}  // namespace platform::sdl
