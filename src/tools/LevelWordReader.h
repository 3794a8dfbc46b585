#pragma once
// Authoring helper: one language's words from all source texts of a level folder.
#include <string>
#include <vector>

class LevelWordReader {
 public:
  // `words` receives the words for the key `languageKey` ("e:") found in every text
  // resource under "level_<level>", in place of what it held.
  void ReadWords(const std::string& languageKey, std::vector<std::string>& words, int level);
};
