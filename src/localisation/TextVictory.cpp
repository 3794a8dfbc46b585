/*
 * Fills the victory window's next label and a randomly picked praise phrase.
 */
#include "localisation/TextVictory.h"

#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"
#include "platform/core/Random.h"

using T = TranslateVariableText;

void TextVictory::Start() {
  T::AssignPraiseRows();
  const int L = LangList::CurrentTableIndex();
  if (nextLabel) nextLabel->text = std::string(T::next[L]);
  const auto& row = T::praise[L];
  // An empty row leaves the praise text as it was.
  if (praise && !row.empty())
    praise->text = row[platform::Random::Range(0, static_cast<int>(row.size()))];
}
