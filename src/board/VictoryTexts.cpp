/*
 * Fills the victory window once, in Start, from tables indexed by the current language; if a
 * reference is missing, nothing is written.
 */
#include "board/VictoryTexts.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/LevelSelection.h"
#include "platform/core/Random.h"

bool VictoryTexts::GameComplete() {
  return LevelSelection::level == GameTables::kLevels - 1;
}

void VictoryTexts::Start() {
  if (!wiring_.Check(
          *this, "VictoryTexts",
          {{"praise", praise}, {"nextLabel", nextLabel}, {"message", message}, {"card", card}}))
    return;
  // Comes before the praise row is read below.
  GameTables::AssignPraiseRows();
  const int lang = Languages::CurrentTableIndex();
  nextLabel->text = std::string(GameTables::next[lang]);
  const auto& row = GameTables::praise[lang];
  // An empty row leaves the praise text as it was.
  if (!row.empty()) praise->text = row[platform::Random::Range(0, static_cast<int>(row.size()))];
  const bool complete = GameComplete();
  // Written in both cases, so no placeholder remains after an ordinary level.
  message->text = complete ? std::string(GameTables::gameComplete[lang]) : std::string();
  card->rect.Place({0.5f, 0.5f}, {0, 0}, {900, complete ? kCompleteHeight : kHeight});
}
