#pragma once
// Turns the authoring sources of the levels into the resources the game reads.
//
// Sources: SOURCES/level_L/set_S.txt for word set S = 1..5 of level L, one line per word and
// language, "e:cat", "f:chat", "r:кот", "s:gato", "p:gato", "g:katze", "i:gatto"; a language
// has as many lines as it has words, in list order. Blank lines and lines that start with "#"
// are ignored. The word set's photo may sit beside it as set_S.jpg (.jpeg, .png or .webp).
//
// Resources: CONTENT/level_L/text/<code>_<5L+S>.txt holds the words upper-cased and joined by
// single commas; the photo is copied to CONTENT/level_L/image/S_h.<ext>.
#include <array>
#include <string>
#include <string_view>
#include <vector>

struct SourceProblem {
  std::string file;  // relative to the sources folder
  int line = 0;      // 0 when the problem is not on one line
  std::string message;
};

struct WordSetSource {
  std::array<std::vector<std::string>, 7> words;  // per language index, upper case
};

// Reads one source file; problems are appended with `file` as their file.
WordSetSource ParseWordSetSource(std::string_view text, const std::string& file,
                                 std::vector<SourceProblem>& problems);

struct BuildResult {
  std::vector<SourceProblem> problems;
  std::vector<std::string> written;  // resources written, relative to the content folder
};

// Parses every source first and writes nothing when any of them has a problem.
BuildResult BuildContent(const std::string& sources, const std::string& content);
