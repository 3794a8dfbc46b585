#include "hints-coins/HintPanelTexts.h"

#include <algorithm>
#include <string>

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/LevelSelection.h"
#include "platform/core/Utf8.h"

void HintPanelTexts::Start() {
  GameTables::AssignHintPanelRows();
  const int lang = Languages::CurrentTableIndex();
  const int level = std::clamp(LevelSelection::level, 0, GameTables::kLevelEntries - 1);
  if (title) title->text = utf8::ToUpper(GameTables::help[lang]);
  for (int i = 0; i < 3; ++i) {
    if (captions[i]) captions[i]->text = GameTables::hintOfferTitles.At(lang, i);
    if (subCaptions[i]) subCaptions[i]->text = GameTables::hintOfferNotes.At(lang, i);
  }
  if (prices.size() > 0 && prices[0])
    prices[0]->text = std::to_string(GameTables::smallHintPrice[level]);
  if (prices.size() > 1 && prices[1])
    prices[1]->text = std::to_string(GameTables::bigHintPrice[level]);
  if (freeLabel) freeLabel->text = std::string(GameTables::freeOffer[lang]);
}
