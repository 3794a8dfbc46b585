/*
 * Keeps the options as three key=value lines. Save writes the text that Format makes, and Load
 * passes the file's bytes through Parse. Parse accepts a text as a whole or refuses it as a whole,
 * so a damaged file never yields a mix of read values and defaults.
 */
#include "menus/AccessibilityFile.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"

namespace accessibility_file {
namespace {
// Format and Parse share these keys, so a renamed key changes on both sides, but files already
// written with the old one are then refused.
constexpr std::string_view kTextSize = "text_size";
constexpr std::string_view kHighContrast = "high_contrast";
constexpr std::string_view kReducedMotion = "reduced_motion";

// The '\r' is dropped at the end only, which makes a line ending in "\r\n" read like one ending in
// "\n". The result is a view into the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The match is exact: "On" or "1" gives nothing, and Parse then refuses the text.
std::optional<bool> Switch(std::string_view value) {
  if (value == "on") return true;
  if (value == "off") return false;
  return std::nullopt;
}
}  // namespace

std::string Path() {
  return platform::Application::persistentDataPath() + "/brivolan.accessibility";
}

// Large text with reduced motion gives text_size=large, high_contrast=off and reduced_motion=on,
// below a '#' line that Parse skips.
std::string Format(const platform::AccessibilityOptions& options) {
  std::string text = "# Reading and motion options, written by the game.\n";
  text += std::string(kTextSize) + "=" +
          (options.textSize == platform::TextSize::Large ? "large" : "normal") + "\n";
  text += std::string(kHighContrast) + "=" + (options.highContrast ? "on" : "off") + "\n";
  text += std::string(kReducedMotion) + "=" + (options.reducedMotion ? "on" : "off") + "\n";
  return text;
}

std::optional<platform::AccessibilityOptions> Parse(std::string_view text, std::string* why) {
  auto refuse = [why](std::string reason) -> std::optional<platform::AccessibilityOptions> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // Starts from the defaults: a key that the text leaves out keeps its default, and an empty text
  // is accepted.
  platform::AccessibilityOptions options;
  std::array<bool, 3> seen{};
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // Without a final '\n', end is npos: the line takes all that is left and text becomes empty,
    // which ends the loop.
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    const std::string at = "line " + std::to_string(lineNumber);
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 letters, do not count as negative and fall
    // below 0x20. The check comes before comments are skipped, so it covers them too.
    for (unsigned char c : line)
      if (c < 0x20 && c != '\t' && c != '\r') return refuse(at + ": control character");
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return refuse(at + ": no '='");
    // Blanks around '=' are allowed: "high_contrast = on" reads like "high_contrast=on".
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    size_t slot = 0;
    if (key == kTextSize) {
      slot = 0;
      if (value == "large")
        options.textSize = platform::TextSize::Large;
      else if (value == "normal")
        options.textSize = platform::TextSize::Normal;
      else
        return refuse(at + ": text_size is normal or large");
    } else if (key == kHighContrast || key == kReducedMotion) {
      slot = key == kHighContrast ? 1 : 2;
      const std::optional<bool> on = Switch(value);
      if (!on) return refuse(at + ": " + std::string(key) + " is on or off");
      (key == kHighContrast ? options.highContrast : options.reducedMotion) = *on;
    } else {
      return refuse(at + ": unknown key");
    }
    // The value is already stored here, but a refusal discards options as a whole. A repeated key
    // is refused even when both values agree.
    if (seen[slot]) return refuse(at + ": " + std::string(key) + " given twice");
    seen[slot] = true;
  }
  return options;
}

platform::AccessibilityOptions Load() {
  const std::string path = Path();
  const platform::FileContent file = platform::ReadFile(path, kFileLimit);
  // Asked before ok(), so that a first run without a file writes no error to the log.
  if (file.missing()) return {};
  if (!file.ok()) {
    platform::Log::Error("accessibility options: " + path + " " + file.why() +
                         "; the defaults are used");
    return {};
  }
  std::string why;
  const std::string text(file.bytes.begin(), file.bytes.end());
  if (auto options = Parse(text, &why)) return *options;
  platform::Log::Error("accessibility options: " + path + " is damaged (" + why +
                       "); the defaults are used");
  return {};
}

bool Save(const platform::AccessibilityOptions& options) {
  const std::string path = Path();
  if (platform::WriteFileAtomic(path, Format(options))) return true;
  platform::Log::Error("accessibility options: " + path + " could not be written");
  return false;
}

}  // namespace accessibility_file
