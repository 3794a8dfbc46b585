/*
 * Fills the shop title and the pack names in the current table language once at start; the pack
 * rows are assigned before they are read.
 */
#include "hints-coins/OpenInappWindow.h"

#include <string>

#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"

using TVT = TranslateVariableText;

void OpenInappWindow::Start() {
  const int L = LangList::CurrentTableIndex();
  if (title) title->text = std::string(TVT::getCoins[L]);
  TVT::AssignPackNameRows();
  for (int i = 0; i < static_cast<int>(packNames.size()); ++i)
    if (packNames[i]) packNames[i]->text = TVT::packNames.At(L, i);
}
