/*
 * Turns a folder of word lists and photos into a content folder. BuildContent first reads and
 * parses all sets while collecting problems, and returns before writing if there is one, so a
 * faulty source leaves the content as it was. Otherwise it sorts the sets and writes a word list
 * per language and a picture for each set that has a photo. A failure while writing is recorded
 * and the remaining files are still attempted.
 */
#include "tools/ContentBuild.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <tuple>

#include "level-content/WordList.h"
#include "localisation/GameTables.h"
#include "platform/core/Utf8.h"
#include "platform/io/Files.h"

namespace {
namespace fs = std::filesystem;
using T = GameTables;

const char* const kPhotoExtensions[] = {".jpg", ".jpeg", ".png", ".webp"};

// Reads the number between prefix and suffix: "set_1.txt" leaves "1". "level_07" is refused for
// its leading zero, so a number has one spelling and two folders cannot claim the same level. The
// limit of three digits keeps stoi from overflowing.
std::optional<int> Number(const std::string& text, std::string_view prefix,
                          std::string_view suffix) {
  if (!text.starts_with(prefix) || !text.ends_with(suffix)) return std::nullopt;
  const std::string digits =
      text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
  if (digits.empty() || digits.size() > 3 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      (digits.size() > 1 && digits[0] == '0'))
    return std::nullopt;
  return std::stoi(digits);
}

struct SetSource {
  int level = 0, set = 0;  // set is 1..5
  std::string file;        // relative to the sources folder
  WordSetSource words;
  std::string photo;  // source photo file, relative; empty when none
};
}  // namespace

WordSetSource ParseWordSetSource(std::string_view text, const std::string& file,
                                 std::vector<SourceProblem>& problems) {
  WordSetSource out;
  int lineNumber = 0;
  // The comparison includes the size, so a text ending in a newline gets one last, empty line:
  // "a\n" has size 2 and is read as "a" and "". Without a further newline, end is the size and
  // start becomes size + 1, which ends the loop.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = utf8::Trim(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    auto problem = [&](std::string message) {
      problems.push_back({file, lineNumber, std::move(message)});
    };
    int language = -1;
    for (int k = 0; k < T::kLanguages; ++k)
      if (line.starts_with(T::sourceKey[k])) language = k;
    if (language < 0) {
      problem("line does not start with a language key (e: f: r: s: p: g: i:)");
      continue;
    }
    const std::string_view key = T::sourceKey[language];
    const std::string_view word = utf8::Trim(line.substr(key.size()));
    if (word.empty()) {
      problem("no word after " + std::string(key));
    } else if (word.find(',') != std::string_view::npos) {
      problem("a word may not hold a comma; write one word per line");
    } else if (word.find(key) != std::string_view::npos) {
      problem("a second " + std::string(key) + " on the line; write one word per line");
    } else {
      out.words[language].push_back(utf8::ToUpper(word));
    }
  }
  for (int k = 0; k < T::kLanguages; ++k) {
    if (out.words[k].empty())
      problems.push_back({file, 0, "no words for key " + std::string(T::sourceKey[k])});
  }
  return out;
}

BuildResult BuildContent(const std::string& sources, const std::string& content) {
  BuildResult result;
  std::vector<SetSource> sets;
  std::error_code ec;
  if (!fs::is_directory(sources, ec)) {
    result.problems.push_back({sources, 0, "sources folder not found"});
    return result;
  }
  for (const auto& levelDir : fs::directory_iterator(sources, ec)) {
    const std::string levelName = levelDir.path().filename().string();
    if (!levelDir.is_directory()) continue;
    const auto level = Number(levelName, "level_", "");
    if (!level) continue;
    if (*level >= T::kLevels) {
      result.problems.push_back({levelName, 0, "levels run from 0 to 20"});
      continue;
    }
    for (const auto& entry : fs::directory_iterator(levelDir.path(), ec)) {
      const std::string name = entry.path().filename().string();
      const std::string rel = levelName + "/" + name;
      if (!entry.is_regular_file() || !name.starts_with("set_")) continue;
      const std::string ext = entry.path().extension().string();
      if (ext != ".txt") {
        if (std::find(std::begin(kPhotoExtensions), std::end(kPhotoExtensions), ext) ==
            std::end(kPhotoExtensions))
          result.problems.push_back({rel, 0, "unknown kind of file"});
        // A photo is not handled on its own; the word set with the same number looks for it below.
        continue;
      }
      const auto set = Number(name, "set_", ".txt");
      if (!set || *set < 1 || *set > 5) {
        result.problems.push_back({rel, 0, "word sets are set_1.txt to set_5.txt"});
        continue;
      }
      const auto text = platform::ReadFileText(entry.path().string());
      SetSource source{*level, *set, rel, {}, {}};
      if (!text) {
        result.problems.push_back({rel, 0, "unreadable"});
        continue;
      }
      if (!utf8::IsValid(*text)) {
        result.problems.push_back({rel, 0, "not UTF-8 text"});
        continue;
      }
      source.words = ParseWordSetSource(*text, rel, result.problems);
      // The first extension in the table wins: with set_1.jpg and set_1.png both present, the .jpg
      // is used.
      for (const char* photoExt : kPhotoExtensions) {
        const std::string photo = levelName + "/set_" + std::to_string(*set) + photoExt;
        if (source.photo.empty() && platform::FileExists(sources + "/" + photo))
          source.photo = photo;
      }
      sets.push_back(std::move(source));
    }
  }
  if (!result.problems.empty()) return result;
  // Directories are listed in no fixed order; sorting by level and set makes the writing order and
  // the list of results the same on each run.
  std::sort(sets.begin(), sets.end(), [](const SetSource& a, const SetSource& b) {
    return std::tie(a.level, a.set) < std::tie(b.level, b.set);
  });

  auto fail = [&](const std::string& file, const std::string& message) {
    result.problems.push_back({file, 0, message});
  };
  for (const auto& source : sets) {
    platform::MakeDirectories(content + "/level_" + std::to_string(source.level) + "/text");
    for (int k = 0; k < T::kLanguages; ++k) {
      std::string list;
      // The comma separates the words in the written file, which is why the parser refuses a word
      // that holds one.
      for (const auto& word : source.words.words[k]) list += (list.empty() ? "" : ",") + word;
      // Source files count sets from 1, the content paths from 0: set_1.txt is written as set 0.
      const std::string rel = WordListPath(source.level, source.set - 1, k) + ".txt";
      if (!platform::WriteFileAtomic(content + "/" + rel, list)) {
        fail(rel, "could not be written");
        continue;
      }
      result.written.push_back(rel);
    }
    // Without a photo only the word lists are written, and a picture already in the content folder
    // stays.
    if (source.photo.empty()) continue;
    const std::string image = PhotoPath(source.level, source.set - 1);
    platform::MakeDirectories(content + "/" + fs::path(image).parent_path().string());
    // One picture per word set: a photo under another extension would shadow or be shadowed.
    for (const char* ext : kPhotoExtensions) fs::remove(content + "/" + image + ext, ec);
    const std::string rel = image + fs::path(source.photo).extension().string();
    // The copy resets ec when it succeeds, so the check below sees this step alone and not the
    // removals before it.
    fs::copy_file(sources + "/" + source.photo, content + "/" + rel,
                  fs::copy_options::overwrite_existing, ec);
    if (ec) {
      fail(rel, "could not be copied: " + ec.message());
      continue;
    }
    result.written.push_back(rel);
  }
  return result;
}
