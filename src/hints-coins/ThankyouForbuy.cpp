#include "hints-coins/ThankyouForbuy.h"

#include <string>

#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"

using TVT = TranslateVariableText;

void ThankyouForbuy::Start() {
  const int L = LangList::Current();
  if (uppanel) uppanel->text = std::string(TVT::m_success[L]);
  if (reglament) reglament->text = std::string(TVT::m_iapMsg1[L]);
  if (ok) ok->text = std::string(TVT::m_ok[L]);
}
