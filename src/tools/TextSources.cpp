/*
 * Gathers the matching lines of all texts into one comma-separated string, then cuts that string
 * into words. The key itself becomes the separator, so lines such as e:cat and e:dog bring their
 * own commas and join as ",CAT,DOG", of which only the leading comma has to go.
 */
#include "tools/TextSources.h"

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace {
// `key` must not be empty: an empty one is found at every position without moving `pos`, and the
// loop would not end. ExtractWords returns early for it.
std::string ReplaceAll(std::string_view line, std::string_view key, std::string_view with) {
  std::string out;
  for (size_t pos = 0;;) {
    const size_t hit = line.find(key, pos);
    if (hit == std::string_view::npos) {
      out.append(line.substr(pos));
      return out;
    }
    out.append(line.substr(pos, hit - pos));
    out.append(with);
    pos = hit + key.size();
  }
}
}  // namespace

std::vector<std::string> ExtractWords(const std::vector<platform::TextAsset>& texts,
                                      std::string_view key) {
  if (key.empty()) {
    platform::Log::Error("no language key given for the word extraction");
    return {};
  }
  std::string running;
  for (const auto& asset : texts) {
    std::string_view text = asset.text;
    for (size_t start = 0; start <= text.size();) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      const std::string_view line = text.substr(start, end - start);
      if (!line.empty() && line.find(key) != std::string_view::npos)
        running += utf8::Trim(utf8::ToUpper(ReplaceAll(line, key, ",")));
      start = end + 1;
    }
  }
  const size_t first = running.find_first_not_of(',');
  running.erase(0, first == std::string::npos ? running.size() : first);

  std::vector<std::string> words;
  for (size_t start = 0;;) {
    const size_t comma = running.find(',', start);
    if (comma == std::string::npos) {
      // With no matching line `running` is empty, and the result is one empty word, not an empty
      // list.
      words.push_back(running.substr(start));
      return words;
    }
    words.push_back(running.substr(start, comma - start));
    start = comma + 1;
  }
}
