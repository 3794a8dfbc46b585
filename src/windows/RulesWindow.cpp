#include "windows/RulesWindow.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"

using T = GameTables;

void RulesWindow::Start() {
  WriteTexts();
}

void RulesWindow::WriteTexts() {
  const int L = Languages::CurrentTableIndex();
  if (title) title->text = std::string(T::rules[L]);
  if (message) message->text = std::string(T::rulesText[L]);
  if (okLabel) okLabel->text = std::string(T::ok[L]);
}
