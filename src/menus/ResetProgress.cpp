#include "menus/ResetProgress.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "platform/core/Log.h"
#include "platform/ui/Animation.h"

using T = GameTables;

void ResetProgress::Start() {
  const int L = Languages::CurrentTableIndex();
  if (buttonLabel) buttonLabel->text = std::string(T::reset[L]);
  if (title) title->text = std::string(T::reset[L]);
  if (warning) warning->text = std::string(T::eraseWarning[L]);
  if (confirmLabel) confirmLabel->text = std::string(T::ok[L]);
  save.Load();
  if (save.completedLevels[L] >= offeredFromLevels && resetButton) {
    resetButton->SetActive(true);
    platform::PlayAnimationInChildren(resetButton, "ResetButtonStart");
  }
}

void ResetProgress::ShowConfirmation() {
  if (!confirmWindow) {
    platform::Log::Error("progress reset: no confirmation window");
    return;
  }
  confirmWindow->SetActive(true);
  platform::PlayAnimationInChildren(confirmWindow, "problempurchase_anim");
}

void ResetProgress::ClearProgress() {
  const int L = Languages::CurrentTableIndex();
  save.Load();
  save.completedLevels[L] = 0;
  save.smallHintWords[L].clear();
  save.solvedWords[L].clear();
  save.revealedWords[L].clear();
  save.smallHintReach[L].clear();
  save.Save();
  if (resetButton) platform::PlayAnimationInChildren(resetButton, "ResetButtonStop");
}
