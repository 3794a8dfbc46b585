#include "localisation/TextVictory.h"

#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"
#include "platform/core/Random.h"

using T = TranslateVariableText;

void TextVictory::Start() {
  T::AssignBravoRows();
  const int L = LangList::Current();
  if (nexttext) nexttext->text = std::string(T::m_nxt[L]);
  const auto& row = T::m_bravoText[L];
  if (victorytext && !row.empty())
    victorytext->text = row[platform::Random::Range(0, static_cast<int>(row.size()))];
}
