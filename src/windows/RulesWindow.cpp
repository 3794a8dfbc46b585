#include "windows/RulesWindow.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"

using T = GameTables;

void RulesWindow::Start() {
  WriteTexts();
}

void RulesWindow::WriteTexts() {
  if (!wiring_.Check(*this, "RulesWindow",
                     {{"title", title}, {"message", message}, {"okLabel", okLabel}}))
    return;
  const int L = Languages::CurrentTableIndex();
  title->text = std::string(T::rules[L]);
  message->text = std::string(T::rulesText[L]);
  okLabel->text = std::string(T::ok[L]);
}
