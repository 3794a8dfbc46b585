/*
 * Offers and performs the erasing of one language's progress. Start fills the texts and reveals
 * the button if the saved count is high enough; ShowConfirmation only opens the window, and
 * ClearProgress does the erasing.
 */
#include "menus/ResetProgress.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "platform/core/Log.h"
#include "platform/ui/Animation.h"

bool ResetProgress::Wired() {
  return wiring_.Check(*this, "ResetProgress",
                       {{"resetButton", resetButton},
                        {"confirmWindow", confirmWindow},
                        {"buttonLabel", buttonLabel},
                        {"warning", warning},
                        {"title", title},
                        {"confirmLabel", confirmLabel}});
}

void ResetProgress::Start() {
  if (!Wired()) return;
  const int lang = Languages::CurrentTableIndex();
  buttonLabel->text = std::string(GameTables::reset[lang]);
  title->text = std::string(GameTables::reset[lang]);
  warning->text = std::string(GameTables::eraseWarning[lang]);
  confirmLabel->text = std::string(GameTables::ok[lang]);
  save.Load();
  // With the default of 21, a count of 20 leaves the button as it was.
  if (save.completedLevels[lang] >= offeredFromLevels) {
    resetButton->SetActive(true);
    platform::PlayAnimationInChildren(resetButton, "ResetButtonStart");
  }
}

void ResetProgress::ShowConfirmation() {
  if (!Wired()) return;
  confirmWindow->SetActive(true);
  platform::PlayAnimationInChildren(confirmWindow, "problempurchase_anim");
}

void ResetProgress::ClearProgress() {
  const int lang = Languages::CurrentTableIndex();
  // Loaded afresh, so saving the whole record does not write back values that went stale since
  // Start.
  save.Load();
  save.completedLevels[lang] = 0;
  save.smallHintWords[lang].clear();
  save.solvedWords[lang].clear();
  save.revealedWords[lang].clear();
  save.smallHintReach[lang].clear();
  save.Save();
  // Wiring guards the animation alone; the erasing is already saved.
  if (Wired()) platform::PlayAnimationInChildren(resetButton, "ResetButtonStop");
}
