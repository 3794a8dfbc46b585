#include "hints-coins/PurchaseProblemWindow.h"

#include <string>

#include "localisation/GameTables.h"
#include "localisation/Languages.h"

void PurchaseProblemWindow::Start() {
  WriteTexts();
}

void PurchaseProblemWindow::WriteTexts() {
  const int L = Languages::CurrentTableIndex();
  if (title) title->text = std::string(GameTables::cancelled[L]);
  if (message) message->text = std::string(GameTables::purchasesDisabled[L]);
  if (okLabel) okLabel->text = std::string(GameTables::ok[L]);
}
