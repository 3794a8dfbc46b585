#include "windows/PleaseWaitAnim.h"

#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"
#include "platform/core/Log.h"
#include "saved-state/SavesXMLLogic.h"

void PleaseWaitAnim::Start() {
  if (!label) return;
  // The stored choice names the language; without a readable one (no file, or an index that is
  // not a language) the language in force is the safe stand-in.
  int L = -1;
  if (auto saved = SavesXMLLogic::Read()) L = SaveValue::LanguageSlot(saved->language);
  if (L < 0) {
    platform::Log::Error("please wait: no chosen language in the save file; using the current one");
    L = LangList::CurrentTableIndex();
  }
  label->text = std::string(TranslateVariableText::pleaseWait[L]);
}

void PleaseWaitAnim::Show() {
  if (overlay) overlay->SetActive(true);
}
