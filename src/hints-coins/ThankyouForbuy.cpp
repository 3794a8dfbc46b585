/*
 * Writes the title, message and button label of the purchase thanks once at start, passing over a
 * label that is not set.
 */
#include "hints-coins/ThankyouForbuy.h"

#include <string>

#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"

using TVT = TranslateVariableText;

void ThankyouForbuy::Start() {
  const int L = LangList::CurrentTableIndex();
  if (title) title->text = std::string(TVT::success[L]);
  if (message) message->text = std::string(TVT::thanksForPurchase[L]);
  if (okLabel) okLabel->text = std::string(TVT::ok[L]);
}
