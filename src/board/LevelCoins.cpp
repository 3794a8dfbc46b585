/*
 * Works out a level's coin reward and shows it as a short count-up. Start fixes the total and the
 * start time, and Update derives the shown number from the elapsed time, so skipped frames do not
 * change where the count ends.
 */
#include "board/LevelCoins.h"

#include <cmath>
#include <string>

#include "board/BoardController.h"
#include "level-content/WordList.h"
#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/LevelSelection.h"
#include "platform/ui/Accessibility.h"

int LevelCoins::EarnedInLevel(int level, int language) {
  // The level indexes coinsPerWord below, so one outside the table pays nothing.
  if (level < 0 || level >= static_cast<int>(GameTables::coinsPerWord.size())) return 0;
  int words = 0;
  for (int set = 0; set < BoardController::kWordSets; ++set)
    if (auto list = LoadWordList(level, set, language))
      words += static_cast<int>(list->words.size());
  return words * GameTables::coinsPerWord[static_cast<size_t>(level)];
}

void LevelCoins::Awake() {
  if (platform::Engine* e = platform::Engine::current()) e->AddFrameClient(this);
}

void LevelCoins::OnDestroy() {
  if (platform::Engine* e = platform::Engine::current()) e->RemoveFrameClient(this);
}

void LevelCoins::Start() {
  earned_ = EarnedInLevel(LevelSelection::level, Languages::current);
  start_ = platform::Time::time();
  counting_ = !platform::Accessibility().reducedMotion && earned_ > 0;
  // With reduced motion or no coins wantsFrame stays false, so the amount is written here, not
  // left to a frame.
  Update();
}

void LevelCoins::Update() {
  if (!amount) return;
  int shown = earned_;
  if (counting_) {
    const double t = (platform::Time::time() - start_) / kCountSeconds;
    // With 40 earned and t at 0.5 the text is +30; from t = 1 on, shown keeps the exact total.
    if (t >= 1)
      counting_ = false;
    else
      shown = static_cast<int>(std::lround(earned_ * (1 - (1 - t) * (1 - t))));
  }
  const std::string text = "+" + std::to_string(shown);
  if (amount->text != text) amount->text = text;
}
