/*
 * Start delegates to WriteTexts, which fills the title, rules and button label from the current
 * language's row, or writes none of them when the wiring check fails.
 */
#include "windows/RulesWindow.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"

void RulesWindow::Start() {
  WriteTexts();
}

void RulesWindow::WriteTexts() {
  if (!wiring_.Check(*this, "RulesWindow",
                     {{"title", title}, {"message", message}, {"okLabel", okLabel}}))
    return;
  const int lang = Languages::CurrentTableIndex();
  title->text = std::string(GameTables::rules[lang]);
  message->text = std::string(GameTables::rulesText[lang]);
  okLabel->text = std::string(GameTables::ok[lang]);
}
