/*
 * Fills the reset texts in the current language, shows the reset button once that language has
 * enough finished levels, and clears and saves that language's progress.
 */
#include "saved-state/ResetProgress.h"

#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"
#include "platform/core/Log.h"
#include "platform/ui/Animation.h"

using T = TranslateVariableText;

void ResetProgress::Start() {
  const int L = LangList::Current();
  if (textReset) textReset->text = std::string(T::m_reset[L]);
  if (uppanel) uppanel->text = std::string(T::m_reset[L]);
  if (reglament) reglament->text = std::string(T::m_eraseWarning[L]);
  if (ok) ok->text = std::string(T::m_ok[L]);
  newsaves.LoadSave();
  // The count is the one for the current language only. Below `value` the button is left as it is,
  // neither shown nor hidden.
  if (newsaves.progress_ended_levels[L] >= value && ResetButton) {
    ResetButton->SetActive(true);
    platform::PlayAnimationInChildren(ResetButton, "ResetButtonStart");
  }
}

void ResetProgress::Show() {
  if (!ResetWindow) {
    platform::Log::Error("progress reset: no confirmation window");
    return;
  }
  ResetWindow->SetActive(true);
  platform::PlayAnimationInChildren(ResetWindow, "problempurchase_anim");
}

void ResetProgress::ClearProgress() {
  const int L = LangList::Current();
  newsaves.LoadSave();
  // Clears just the entries at L, leaving other languages' entries alone; ValueSave follows once
  // all five are reset.
  newsaves.progress_ended_levels[L] = 0;
  newsaves.indexTakeHintSmall[L].clear();
  newsaves.indexSolvedWords[L].clear();
  newsaves.indexTakeHint[L].clear();
  newsaves.iTHS[L].clear();
  newsaves.ValueSave();
  if (ResetButton) platform::PlayAnimationInChildren(ResetButton, "ResetButtonStop");
}
