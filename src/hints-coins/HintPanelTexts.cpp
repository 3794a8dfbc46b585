#include "hints-coins/HintPanelTexts.h"

#include <algorithm>
#include <string>

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/LevelSelection.h"
#include "platform/core/Utf8.h"

using T = GameTables;

void HintPanelTexts::Start() {
  T::AssignHintPanelRows();
  const int L = Languages::CurrentTableIndex();
  const int level = std::clamp(LevelSelection::level, 0, T::kLevelEntries - 1);
  if (title) title->text = utf8::ToUpper(T::help[L]);
  for (int i = 0; i < 3; ++i) {
    if (captions[i]) captions[i]->text = T::hintOfferTitles.At(L, i);
    if (subCaptions[i]) subCaptions[i]->text = T::hintOfferNotes.At(L, i);
  }
  if (prices.size() > 0 && prices[0]) prices[0]->text = std::to_string(T::smallHintPrice[level]);
  if (prices.size() > 1 && prices[1]) prices[1]->text = std::to_string(T::bigHintPrice[level]);
  if (freeLabel) freeLabel->text = std::string(T::freeOffer[L]);
}
