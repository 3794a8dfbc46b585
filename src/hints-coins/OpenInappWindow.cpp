#include "hints-coins/OpenInappWindow.h"

#include <string>

#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"

using TVT = TranslateVariableText;

void OpenInappWindow::Start() {
  const int L = LangList::Current();
  if (getcoins) getcoins->text = std::string(TVT::m_getCoins[L]);
  TVT::AssignPackNameRows();
  for (int i = 0; i < static_cast<int>(Bigtex.size()); ++i)
    if (Bigtex[i]) Bigtex[i]->text = TVT::m_pbBigText.At(L, i);
}
