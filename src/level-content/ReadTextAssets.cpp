/*
 * Replaces textList with the words that ExtractWords finds for one language in all the texts of a
 * level.
 */
#include "level-content/ReadTextAssets.h"

#include "level-content/TextSources.h"
#include "platform/io/Resources.h"

void ReadTextAssets::ReadText(const std::string& indexLanguage, std::vector<std::string>& textList,
                              int indexres) {
  textList = ExtractWords(platform::Resources::LoadAllTexts("level_" + std::to_string(indexres)),
                          indexLanguage);
}
