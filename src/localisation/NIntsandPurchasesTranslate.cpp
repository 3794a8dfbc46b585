/*
 * Fills the hint panel with its heading, three offer captions, two hint prices and the free label,
 * in the current language.
 */
#include "localisation/NIntsandPurchasesTranslate.h"

#include <algorithm>
#include <string>

#include "level-content/Utf8.h"
#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"
#include "menus/LevelBulding.h"

using T = TranslateVariableText;

void NIntsandPurchasesTranslate::Start() {
  // Must come before the At calls below, which give empty texts while the tables have no rows.
  T::AssignHintPanelRows();
  const int L = LangList::Current();
  // Keeps the price index in 0..49: 60 becomes 49.
  const int level = std::clamp(LevelBulding::indexT, 0, T::kLevelEntries - 1);
  if (hinttext) hinttext->text = utf8::ToUpper(T::m_help[L]);
  for (int i = 0; i < 3; ++i) {
    if (bigtext[i]) bigtext[i]->text = T::m_hbBigText.At(L, i);
    if (smalltext[i]) smalltext[i]->text = T::m_hbSmallText.At(L, i);
  }
  if (count.size() > 0 && count[0]) count[0]->text = std::to_string(T::smallHint[level]);
  if (count.size() > 1 && count[1]) count[1]->text = std::to_string(T::bigHint[level]);
  if (freetext) freetext->text = std::string(T::m_free[L]);
}
