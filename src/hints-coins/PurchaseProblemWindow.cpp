#include "hints-coins/PurchaseProblemWindow.h"

#include <string>

#include "localisation/GameTables.h"
#include "localisation/Languages.h"

void PurchaseProblemWindow::Start() {
  WriteTexts();
}

void PurchaseProblemWindow::WriteTexts() {
  if (!wiring_.Check(*this, "PurchaseProblemWindow",
                     {{"title", title}, {"message", message}, {"okLabel", okLabel}}))
    return;
  const int L = Languages::CurrentTableIndex();
  title->text = std::string(GameTables::cancelled[L]);
  message->text = std::string(GameTables::purchasesDisabled[L]);
  okLabel->text = std::string(GameTables::ok[L]);
}
