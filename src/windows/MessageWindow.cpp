/*
 * Fills the three labels from per-language tables, at start or on an explicit call.
 */
#include "windows/MessageWindow.h"

#include <string>

#include "localisation/Languages.h"

void MessageWindow::Start() {
  WriteTexts();
}

void MessageWindow::WriteTexts() {
  // A failed check returns before the label pointers are used, leaving the texts as they were.
  if (!wiring_.Check(*this, type_, {{"title", title}, {"message", message}, {"okLabel", okLabel}}))
    return;
  const int lang = Languages::CurrentTableIndex();
  title->text = std::string(titleText_[lang]);
  message->text = std::string(messageText_[lang]);
  okLabel->text = std::string(GameTables::ok[lang]);
}
