/*
 * Writes the title, message and button label of the purchase-problem window; Start only hands over
 * to WriteTexts.
 */
#include "hints-coins/PurchaseProblemWindow.h"

#include <string>

#include "localisation/GameTables.h"
#include "localisation/Languages.h"

void PurchaseProblemWindow::Start() {
  WriteTexts();
}

void PurchaseProblemWindow::WriteTexts() {
  // Comes first because the writes below use all three pointers without testing them.
  if (!wiring_.Check(*this, "PurchaseProblemWindow",
                     {{"title", title}, {"message", message}, {"okLabel", okLabel}}))
    return;
  const int lang = Languages::CurrentTableIndex();
  title->text = std::string(GameTables::cancelled[lang]);
  message->text = std::string(GameTables::purchasesDisabled[lang]);
  okLabel->text = std::string(GameTables::ok[lang]);
}
