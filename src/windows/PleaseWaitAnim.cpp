#include "windows/PleaseWaitAnim.h"

#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"
#include "platform/core/Log.h"
#include "saved-state/SavesXMLLogic.h"

void PleaseWaitAnim::Start() {
  if (!pleasewaittext) return;
  // The stored choice names the language; without a readable one (no file, or an index that is
  // not a language) the language in force is the safe stand-in.
  int L = -1;
  if (auto saved = SavesXMLLogic::LoadSave()) L = SaveValue::LanguageSlot(saved->languageCount);
  if (L < 0) {
    platform::Log::Error("please wait: no chosen language in the save file; using the current one");
    L = LangList::Current();
  }
  pleasewaittext->text = std::string(TranslateVariableText::pleasewait[L]);
}

void PleaseWaitAnim::ShowPleaseWait() {
  if (objectwait) objectwait->SetActive(true);
}
