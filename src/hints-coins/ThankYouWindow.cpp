/*
 * Writes the title, message and button label of the thank-you window; Start only hands over to
 * WriteTexts.
 */
#include "hints-coins/ThankYouWindow.h"

#include <string>

#include "localisation/GameTables.h"
#include "localisation/Languages.h"

void ThankYouWindow::Start() {
  WriteTexts();
}

void ThankYouWindow::WriteTexts() {
  // Guards the writes below, which use the three pointers without testing them.
  if (!wiring_.Check(*this, "ThankYouWindow",
                     {{"title", title}, {"message", message}, {"okLabel", okLabel}}))
    return;
  const int lang = Languages::CurrentTableIndex();
  title->text = std::string(GameTables::success[lang]);
  message->text = std::string(GameTables::thanksForPurchase[lang]);
  okLabel->text = std::string(GameTables::ok[lang]);
}
