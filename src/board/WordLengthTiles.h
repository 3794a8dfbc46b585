#pragma once
// One word-length tile per word, showing its letter count; pressing one chooses that word as the
// target of the next hint and replays a small hint already paid for it.
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "saved-state/SaveRecord.h"

class LetterTiles;
class HintSeries;
class BoardController;

class WordLengthTiles : public platform::Component {
 public:
  BoardController* board = nullptr;     // collects every tile made, found at start
  LetterTiles* letterTiles = nullptr;   // the words whose lengths the tiles show
  platform::GameObject* row = nullptr;  // the word-length tiles are made under it
  platform::Prefab tileTemplate;        // a word-length tile, standard size
  platform::Prefab bigTileTemplate;     // the same, big; replaces the standard one when chosen
  SaveRecord save;                      // read for the small hints already bought
  std::vector<platform::GameObject*> lengthTiles;  // the tiles made, in word order
  HintSeries* hints = nullptr;                     // replays the slices bought for a word
  // The word of the last pressed word-length tile, -1 when none; outlives the scene.
  static inline int chosenWord = -1;

  void Start() override;
  // Every reference the scene fills is there (checked at start).
  bool wired() const { return wired_; }
  void CreateTiles();
  void AddTile(int word);
  // The press handler of the word-length tile of `word`: makes it the target of the next hint
  // and shows again the slices already bought for it.
  void PressTile(int word, platform::GameObject* tile);

 private:
  bool wired_ = false;
  platform::Wiring wiring_;
};
