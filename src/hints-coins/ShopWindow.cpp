/*
 * Writes the shop title and the pack names, skipping unset labels.
 */
#include "hints-coins/ShopWindow.h"

#include <string>

#include "localisation/GameTables.h"
#include "localisation/Languages.h"

void ShopWindow::Start() {
  WriteTexts();
}

void ShopWindow::WriteTexts() {
  const int lang = Languages::CurrentTableIndex();
  if (title) title->text = std::string(GameTables::getCoins[lang]);
  // Must precede the loop: without rows, At logs an error and gives an empty text.
  GameTables::AssignPackNameRows();
  for (int i = 0; i < static_cast<int>(packNames.size()); ++i)
    if (packNames[i]) packNames[i]->text = GameTables::packNames.At(lang, i);
}
