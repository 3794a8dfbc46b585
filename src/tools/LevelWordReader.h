#pragma once
// Authoring helper: one language's words from all source texts of a level folder.
#include <string>
#include <vector>

class LevelWordReader {
 public:
  // `textList` receives the words for the key `indexLanguage` ("e:") found in every text
  // resource under "level_<indexres>", in place of what it held.
  void ReadText(const std::string& indexLanguage, std::vector<std::string>& textList, int indexres);
};
