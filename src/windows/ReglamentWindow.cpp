#include "windows/ReglamentWindow.h"

#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"

using T = TranslateVariableText;

void ReglamentWindow::Start() {
  const int L = LangList::Current();
  if (uppanel) uppanel->text = std::string(T::m_rules[L]);
  if (reglament) reglament->text = std::string(T::m_helpText[L]);
  if (ok) ok->text = std::string(T::m_ok[L]);
}
