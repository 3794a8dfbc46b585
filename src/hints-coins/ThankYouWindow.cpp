#include "hints-coins/ThankYouWindow.h"

#include <string>

#include "localisation/GameTables.h"
#include "localisation/Languages.h"

void ThankYouWindow::Start() {
  WriteTexts();
}

void ThankYouWindow::WriteTexts() {
  const int L = Languages::CurrentTableIndex();
  if (title) title->text = std::string(GameTables::success[L]);
  if (message) message->text = std::string(GameTables::thanksForPurchase[L]);
  if (okLabel) okLabel->text = std::string(GameTables::ok[L]);
}
