#include "tools/LevelWordReader.h"

#include "platform/io/Resources.h"
#include "tools/TextSources.h"

void LevelWordReader::ReadText(const std::string& indexLanguage, std::vector<std::string>& textList,
                               int indexres) {
  textList = ExtractWords(platform::Resources::LoadAllTexts("level_" + std::to_string(indexres)),
                          indexLanguage);
}
