/*
 * Writes the title, message and button label of the cancelled-purchase window once at start,
 * passing over a label that is not set.
 */
#include "hints-coins/ProplemPurchases.h"

#include <string>

#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"

using TVT = TranslateVariableText;

void ProplemPurchases::Start() {
  const int L = LangList::CurrentTableIndex();
  if (title) title->text = std::string(TVT::cancelled[L]);
  if (message) message->text = std::string(TVT::purchasesDisabled[L]);
  if (okLabel) okLabel->text = std::string(TVT::ok[L]);
}
