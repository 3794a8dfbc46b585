/*
 * Fills the hint panel once, at start. The table rows are assigned first, then the references are
 * checked, and only then are the texts taken from the language's row and the prices from the
 * level's entry.
 */
#include "hints-coins/HintPanelTexts.h"

#include <algorithm>
#include <string>

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/LevelSelection.h"
#include "platform/core/Utf8.h"

void HintPanelTexts::Start() {
  GameTables::AssignHintPanelRows();
  // Each group of labels is checked as one entry: `this` stands for a complete group, nullptr for
  // one with a gap. Prices must number exactly two.
  if (!wiring_.Check(
          *this, "HintPanelTexts",
          {{"title", title},
           {"captions", captions[0] && captions[1] && captions[2] ? this : nullptr},
           {"subCaptions", subCaptions[0] && subCaptions[1] && subCaptions[2] ? this : nullptr},
           {"prices", prices.size() == 2 && prices[0] && prices[1] ? this : nullptr},
           {"freeLabel", freeLabel}}))
    return;
  const int lang = Languages::CurrentTableIndex();
  const int level = std::clamp(LevelSelection::level, 0, GameTables::kLevelEntries - 1);
  title->text = utf8::ToUpper(GameTables::help[lang]);
  for (int i = 0; i < 3; ++i) {
    captions[i]->text = GameTables::hintOfferTitles.At(lang, i);
    subCaptions[i]->text = GameTables::hintOfferNotes.At(lang, i);
  }
  prices[0]->text = std::to_string(GameTables::smallHintPrice[level]);
  prices[1]->text = std::to_string(GameTables::bigHintPrice[level]);
  freeLabel->text = std::string(GameTables::freeOffer[lang]);
}
