#include "hints-coins/ProplemPurchases.h"

#include <string>

#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"

using TVT = TranslateVariableText;

void ProplemPurchases::Start() {
  const int L = LangList::Current();
  if (uppanel) uppanel->text = std::string(TVT::m_cancelled[L]);
  if (reglament) reglament->text = std::string(TVT::m_iapMsg2[L]);
  if (ok) ok->text = std::string(TVT::m_ok[L]);
}
