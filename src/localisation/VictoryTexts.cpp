#include "localisation/VictoryTexts.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "platform/core/Random.h"

using T = GameTables;

void VictoryTexts::Start() {
  if (!wiring_.Check(*this, "VictoryTexts", {{"praise", praise}, {"nextLabel", nextLabel}})) return;
  T::AssignPraiseRows();
  const int L = Languages::CurrentTableIndex();
  nextLabel->text = std::string(T::next[L]);
  const auto& row = T::praise[L];
  if (!row.empty()) praise->text = row[platform::Random::Range(0, static_cast<int>(row.size()))];
}
