#pragma once
// The player's reading and motion options in a small file of their own beside the save file
// (the save record's format stays as it is). A missing file means the defaults; a damaged one
// gives the defaults and a log line, and is replaced by the next choice.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Accessibility.h"

namespace accessibility_file {

// Larger than any file the game writes: a bigger file is not read at all.
inline constexpr std::size_t kFileLimit = 4096;

// Where the options live: "brivolan.accessibility" in the data folder.
std::string Path();

// The options the file holds, or the defaults (logged unless the file is simply not there).
platform::AccessibilityOptions Load();
// Replaces the file atomically; false (and a log line) when it could not be written.
bool Save(const platform::AccessibilityOptions& options);

// The file's text for `options`, and back. Parse answers nothing, with the reason in `why`,
// for a text that is not what Format writes (unknown keys or values, a line without '=', a
// key given twice, control characters).
std::string Format(const platform::AccessibilityOptions& options);
std::optional<platform::AccessibilityOptions> Parse(std::string_view text, std::string* why);

}  // namespace accessibility_file
