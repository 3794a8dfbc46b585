#include "windows/PleaseWaitOverlay.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "platform/core/Log.h"
#include "saved-state/SaveFile.h"

void PleaseWaitOverlay::Start() {
  if (!label) return;
  // The stored choice names the language; without a readable one (no file, or an index that is
  // not a language) the language in force is the safe stand-in.
  int lang = -1;
  if (auto saved = SaveFile::Read()) lang = SaveRecord::LanguageSlot(saved->language);
  if (lang < 0) {
    platform::Log::Error("please wait: no chosen language in the save file; using the current one");
    lang = Languages::CurrentTableIndex();
  }
  label->text = std::string(GameTables::pleaseWait[lang]);
}

void PleaseWaitOverlay::Show() {
  if (overlay) overlay->SetActive(true);
}
