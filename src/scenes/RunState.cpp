/*
 * Writes the starting values of a run straight into the statics of the language, menu, board,
 * sound and shop classes.
 */
#include "scenes/RunState.h"

#include "board/BoardController.h"
#include "board/PurchaseSignals.h"
#include "board/WordLengthTiles.h"
#include "hints-coins/Purchaser.h"
#include "localisation/Languages.h"
#include "menus/AccessibilityChoices.h"
#include "menus/LevelSelection.h"
#include "menus/StartScreenSettings.h"
#include "platform/ui/Accessibility.h"
#include "windows/ClickSound.h"

namespace scenes {

// A new static that outlives a scene needs its line here too, otherwise its value leaks from one
// test into the next.
void ResetRunState() {
  Languages::current = 0;
  LevelSelection::level = 0;
  LevelSelection::levelCaption.clear();
  StartScreenSettings::tileSize = 1;
  BoardController::colorIndex = 0;
  WordLengthTiles::chosenWord = -1;
  ClickSound::enabled = false;
  PurchaseSignals::lastCreditedCoins = 0;
  PurchaseSignals::purchaseCredited = false;
  Purchaser::ForgetTransactions();
  platform::SetAccessibility({});
  AccessibilityChoices::reopenAfterRebuild = false;
}

}  // namespace scenes
