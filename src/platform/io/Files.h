#pragma once
// Whole-file reading and writing for the persistent data folder.
#include <cstdint>
#include <functional>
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

// Called with the path after every successful WriteFileAtomic. A backend whose disk is a
// cache of slower storage (the browser's) uses it to persist the write; empty removes it.
using AfterWriteHook = std::function<void(const std::string& path)>;
void SetAfterWriteHook(AfterWriteHook hook);

}  // namespace platform
