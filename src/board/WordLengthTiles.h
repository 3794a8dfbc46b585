#pragma once
// One word-length tile per word, showing its letter count; pressing one chooses that word as the
// target of the next hint and replays a small hint already paid for it.
#include <vector>

#include "platform/core/Object.h"
#include "saved-state/SaveRecord.h"

class LetterTiles;
class HintSeries;
class BoardController;

class WordLengthTiles : public platform::Component {
 public:
  BoardController* board = nullptr;
  LetterTiles* letterTiles = nullptr;
  platform::GameObject* row = nullptr;
  platform::Prefab tileTemplate;
  platform::Prefab bigTileTemplate;
  bool hintedWordChosen = false;
  int hintedWord = 0;
  SaveRecord save;
  std::vector<platform::GameObject*> lengthTiles;
  HintSeries* hints = nullptr;
  // The word of the last pressed word-length tile, -1 when none; outlives the scene.
  static inline int chosenWord = -1;

  void Start() override;
  void CreateTiles();
  void AddTile(int ind);
  // The press handler of the word-length tile of word w.
  void PressTile(int w, platform::GameObject* tile);
};
