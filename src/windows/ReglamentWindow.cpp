/*
 * Writes the title, rules text and button label in the current language, skipping whichever has no
 * text object set.
 */
#include "windows/ReglamentWindow.h"

#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"

using T = TranslateVariableText;

void ReglamentWindow::Start() {
  const int L = LangList::CurrentTableIndex();
  if (title) title->text = std::string(T::rules[L]);
  if (message) message->text = std::string(T::rulesText[L]);
  if (okLabel) okLabel->text = std::string(T::ok[L]);
}
