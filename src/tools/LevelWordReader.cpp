/*
 * Hands the texts loaded for one level to ExtractWords, whose result replaces the caller's list;
 * an empty key therefore leaves it empty.
 */
#include "tools/LevelWordReader.h"

#include "platform/io/Resources.h"
#include "tools/TextSources.h"

void LevelWordReader::ReadWords(const std::string& languageKey, std::vector<std::string>& words,
                                int level) {
  words = ExtractWords(platform::Resources::LoadAllTexts("level_" + std::to_string(level)),
                       languageKey);
}
