#pragma once
// Names and reading of a level's resources: the word list of a word set in one language and the
// photo the word set shares between languages. The board's LetterTiles::ReadWordList reads its
// list through these, with the word set index it loaded from the save.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct WordList {
  std::vector<std::string> words;  // in resource order; a word's position is its word index
  int characters = 0;              // code points of all words together
};

// "level_L/text/<code>_<n>" with n = wordSet + GameTables::wordListOffset[level] + 1. Empty (with a
// log line) when the level is outside 0..20, the word set outside 0..4 or the language outside
// 0..6.
std::string WordListPath(int level, int wordSet, int language);
// "level_L/image/<wordSet + 1>_h"; empty (with a log line) for indexes out of range.
std::string PhotoPath(int level, int wordSet);

// The whole text trimmed of white space at both ends, then split at every comma. Pieces are kept
// as they stand: untrimmed, in their case, and empty ones too. A text that is empty after
// trimming gives one empty word. A UTF-8 byte order mark at the start is an encoding mark, not
// part of the first word, and is dropped.
WordList ParseWordList(std::string_view text);

// The largest word list file read. The longest list the content allows, nine words of twelve
// letters of two bytes each, takes some two hundred and thirty bytes; a file many times that size
// is not a word list, and the tiles cut from it would cost the board its memory and time (4 KB of
// letters make some two thousand tiles).
inline constexpr std::uintmax_t kMaxWordListBytes = 4 * 1024;

// Reads the word list resource of a word set. When the resource is missing, or larger than
// kMaxWordListBytes (then it is not read), logs an error line that names its path and gives
// nothing; the caller treats the word set as unavailable.
std::optional<WordList> LoadWordList(int level, int wordSet, int language);
