/*
 * Fills the victory window's two texts in the current language as the component starts. A language
 * without praise rows leaves the praise text as it was.
 */
#include "localisation/VictoryTexts.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "platform/core/Random.h"

void VictoryTexts::Start() {
  if (!wiring_.Check(*this, "VictoryTexts", {{"praise", praise}, {"nextLabel", nextLabel}})) return;
  GameTables::AssignPraiseRows();
  const int lang = Languages::CurrentTableIndex();
  nextLabel->text = std::string(GameTables::next[lang]);
  const auto& row = GameTables::praise[lang];
  if (!row.empty()) praise->text = row[platform::Random::Range(0, static_cast<int>(row.size()))];
}
