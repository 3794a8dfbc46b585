#pragma once
// The puzzle board of one word set: builds it when the scene starts, then every frame compares
// the assembled text with the words, solves a match, and hands over at the end of the word set
// or of the level.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveRecord.h"

class WordLengthTiles;
class LetterTiles;
class HintSeries;
class LevelCompleteSound;
class BoardWindows;

class BoardController : public platform::Component {
 public:
  // Replaces a solved word in the word list: lower-case, so the upper-case assembled text never
  // matches it again, and the list keeps its length and word indexes.
  static constexpr const char* kSolvedMarker = "ррбрр";
  static constexpr int kWordSets = 5;

  int solvedCount = 0;
  HintSeries* hints = nullptr;
  LevelCompleteSound* levelCompleteSound = nullptr;
  LetterTiles* letterTiles = nullptr;
  WordLengthTiles* wordLengthTiles = nullptr;
  BoardWindows* windows = nullptr;
  SaveRecord save;
  std::vector<platform::GameObject*> tiles;
  static inline int colorIndex = 0;
  platform::GameObject* inputBlocker = nullptr;
  platform::Image* photo = nullptr;
  platform::Text* progressText = nullptr;
  platform::Text* levelTitle = nullptr;
  platform::Text* coinsText = nullptr;
  platform::GameObject* pleaseWait = nullptr;
  platform::GameObject* letterGrid = nullptr;
  // Shown instead of the board when the word set's list is missing or has no letters, with the
  // way back to the level selection.
  platform::GameObject* noWordsPanel = nullptr;

  void Start() override;
  void Update() override;

  void ShowProgress();
  void BuildBoard();
  void ShowPhoto();
  void ShuffleTiles();
  void PlayTileIntro();
  void ShowInterstitialIfDue();
  platform::Routine DropRemainingTiles();
  platform::Routine LoadNextWordSet();

  // Whether the interstitial is due after `solved` words of a word set of `words` words.
  static bool InterstitialDue(int words, int solved);
  // True once StartCreate has built a board (false when the word list could not be used).
  bool built() const { return built_; }

 private:
  void SolveWord(int i);
  void CheckWordSetComplete(int s);
  // Words of the list that the record holds as solved; entries that are not word indexes of
  // this list, and repeats, are ignored.
  int SolvedWordCount() const;
  bool built_ = false;
};
