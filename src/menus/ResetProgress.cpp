#include "menus/ResetProgress.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "platform/core/Log.h"
#include "platform/ui/Animation.h"

using T = GameTables;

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
  const int L = Languages::CurrentTableIndex();
  buttonLabel->text = std::string(T::reset[L]);
  title->text = std::string(T::reset[L]);
  warning->text = std::string(T::eraseWarning[L]);
  confirmLabel->text = std::string(T::ok[L]);
  save.Load();
  if (save.completedLevels[L] >= offeredFromLevels) {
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
  const int L = Languages::CurrentTableIndex();
  save.Load();
  save.completedLevels[L] = 0;
  save.smallHintWords[L].clear();
  save.solvedWords[L].clear();
  save.revealedWords[L].clear();
  save.smallHintReach[L].clear();
  save.Save();
  if (Wired()) platform::PlayAnimationInChildren(resetButton, "ResetButtonStop");
}
