#pragma once
// The puzzle board of one word set: builds it when the scene starts, then every frame compares
// the assembled text with the words, solves a match, and hands over at the end of the word set
// or of the level.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveValue.h"

class CreateImageTile;
class CreateTextTile;
class GetHints;
class SoundClass;
class WindowsPrefab;

class MAINCreatorTiles : public platform::Component {
 public:
  // Replaces a solved word in the word list: lower-case, so the upper-case assembled text never
  // matches it again, and the list keeps its length and word indexes.
  static constexpr const char* kSolvedMarker = "ррбрр";
  static constexpr int kWordSets = 5;

  int AC = 0;
  GetHints* get = nullptr;
  SoundClass* sou = nullptr;
  CreateTextTile* createText = nullptr;
  CreateImageTile* createImage = nullptr;
  WindowsPrefab* windowsPrefab = nullptr;
  SaveValue newsaves;
  std::vector<platform::GameObject*> TilesContainer;
  static inline int colorIndex = 0;
  platform::GameObject* HidePanels = nullptr;
  platform::Image* HeadOneImage = nullptr;
  platform::Text* lineProgress = nullptr;
  platform::Text* LevelName = nullptr;
  platform::Text* CoinsCount = nullptr;
  platform::GameObject* plesewait = nullptr;
  platform::GameObject* scroll = nullptr;
  // Shown instead of the board when the word set's list is missing or has no letters, with the
  // way back to the level selection.
  platform::GameObject* noWordsPanel = nullptr;

  void Start() override;
  void Update() override;

  void LINEProgress();
  void StartCreate();
  void SchooseSprite();
  void ContentShuffle();
  void StartAnimationTile();
  void TimeADS();
  platform::Routine EndFalseBlockAnim();
  platform::Routine LoadNextScene();

  // Whether the interstitial is due after `solved` words of a word set of `words` words.
  static bool InterstitialDue(int words, int solved);
  // True once StartCreate has built a board (false when the word list could not be used).
  bool built() const { return built_; }

 private:
  void SolveWord(int i);
  void CompleteWordSet(int s);
  // Words of the list that the record holds as solved; entries that are not word indexes of
  // this list, and repeats, are ignored.
  int SolvedWordCount() const;
  bool built_ = false;
};
