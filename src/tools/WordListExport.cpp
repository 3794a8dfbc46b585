#include "tools/WordListExport.h"

#include <fstream>

#include "localisation/GameTables.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/io/Files.h"
#include "platform/io/Resources.h"
#include "tools/TextSources.h"

void WordListExport::Start() {
  if (!started_) {
    started_ = true;
    firstSourceAtStart_ = firstSource;
    sourceCountAtStart_ = sourceCount;
  }
  if (sourceCount <= 0) return;
  for (int run = 0; run < sourceCount; ++run) {
    for (int k = 0; k < GameTables::kLanguages; ++k) {
      WriteLanguage(std::string(GameTables::sourceKey[k]),
                    std::string(GameTables::wordListCode[k]) + ".txt");
    }
    ++firstSource;
  }
}

void WordListExport::Rerun() {
  // A reloaded scene makes a fresh tool with the scene's values.
  firstSource = firstSourceAtStart_;
  sourceCount = sourceCountAtStart_;
  lastWords.clear();
  Start();
}

std::string WordListExport::OutputPath(const std::string& folderName) const {
  return outputPrefix + std::to_string(firstSource) + "\\text\\" + folderName;
}

void WordListExport::WriteLanguage(const std::string& languageKey, const std::string& folderName) {
  const std::string path = OutputPath(folderName);
  if (!platform::FileExists(path)) {
    if (!std::ofstream(path, std::ios::binary)) {
      platform::Log::Error("could not create " + path);
      return;
    }
    platform::Log::Info("ok");
    return;
  }
  lastWords = ExtractWords(
      platform::Resources::LoadAllTexts("level_" + std::to_string(firstSource) + "/text"),
      languageKey);

  // Words go in separated by single commas, also across runs: a file that already holds words
  // gets a comma before the new ones, so two runs never glue a last and a first word together.
  std::string existing = platform::ReadFileText(path).value_or("");
  bool needComma = !utf8::Trim(existing).empty() && !utf8::Trim(existing).ends_with(',');
  std::string out;
  for (const std::string& entry : lastWords) {
    const std::string_view word = utf8::Trim(entry);
    if (word.empty()) continue;
    if (needComma) out += ',';
    out += word;
    needComma = true;
  }
  std::ofstream file(path, std::ios::binary | std::ios::app);
  if (!file || !(file << out)) {
    platform::Log::Error("could not append to " + path);
    return;
  }
  platform::Log::Info("DONE");
}
