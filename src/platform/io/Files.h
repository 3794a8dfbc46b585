#pragma once
// Whole-file reading and writing for the persistent data folder.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

bool FileExists(const std::string& path);
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path);
std::optional<std::string> ReadFileText(const std::string& path);

// Replaces `path` so that an interruption leaves either the old or the new content: writes a
// temporary file beside it, flushes it to the disk, then renames it over the old one.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
inline bool WriteFileAtomic(const std::string& path, std::string_view text) {
  return WriteFileAtomic(path, text.data(), text.size());
}

bool MakeDirectories(const std::string& path);

}  // namespace platform
