/*
 * Turns a level, word set and language into resource paths and reads the word list behind one.
 * LoadWordList builds the path with WordListPath, checks the size, loads the text and hands it to
 * ParseWordList; a refused index, an oversized list or a missing one is logged and gives nothing.
 */
#include "level-content/WordList.h"

#include "localisation/GameTables.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/io/Resources.h"

namespace {
bool InRange(int level, int wordSet) {
  if (level < 0 || level >= GameTables::kLevels || wordSet < 0 || wordSet > 4) {
    platform::Log::Error("no level resource for level " + std::to_string(level) + " word set " +
                         std::to_string(wordSet));
    return false;
  }
  return true;
}
}  // namespace

std::string WordListPath(int level, int wordSet, int language) {
  if (!InRange(level, wordSet)) return {};
  if (language < 0 || language >= GameTables::kLanguages) {
    platform::Log::Error("no word list for language " + std::to_string(language));
    return {};
  }
  // Level 2, word set 3 and language 0 have offset 10 and give "level_2/text/en_14".
  return "level_" + std::to_string(level) + "/text/" +
         std::string(GameTables::wordListCode[language]) + "_" +
         std::to_string(wordSet + GameTables::wordListOffset[level] + 1);
}

std::string PhotoPath(int level, int wordSet) {
  if (!InRange(level, wordSet)) return {};
  // Photo numbers start again in each level: level 2, word set 3 gives "level_2/image/4_h".
  return "level_" + std::to_string(level) + "/image/" + std::to_string(wordSet + 1) + "_h";
}

WordList ParseWordList(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Dropped before the trim, as white space behind the mark would otherwise not be at the start.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  text = utf8::Trim(text);
  WordList list;
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    const std::string_view piece = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    list.words.emplace_back(piece);
    list.characters += utf8::CountCodePoints(piece);
    // Tested after the piece is stored, so "cat,dog," ends with an empty third word.
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return list;
}

std::optional<WordList> LoadWordList(int level, int wordSet, int language) {
  const std::string path = WordListPath(level, wordSet, language);
  if (path.empty()) return std::nullopt;
  // An unknown size passes here; a missing resource is reported after LoadText.
  if (const auto size = platform::Resources::TextSize(path); size && *size > kMaxWordListBytes) {
    platform::Log::Error("word list too large: " + path + " (" + std::to_string(*size) +
                         " bytes, at most " + std::to_string(kMaxWordListBytes) + ")");
    return std::nullopt;
  }
  auto text = platform::Resources::LoadText(path);
  if (!text) {
    platform::Log::Error("word list not found: " + path);
    return std::nullopt;
  }
  return ParseWordList(*text);
}
