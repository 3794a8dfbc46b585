#pragma once
// Cuts the word set's words into letter tiles of one or two letters, adds the decoys remembered
// for the word set, and keeps the player's selection and the text it assembles.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"

class BoardController;
class BoardTile;

class LetterTiles : public platform::Component {
 public:
  BoardController* board = nullptr;
  platform::GameObject* grid = nullptr;
  platform::Prefab tileTemplate;
  platform::Prefab bigTileTemplate;
  platform::Text* assembledText = nullptr;
  std::vector<std::string> selection;
  std::vector<std::string> words;
  std::vector<std::string> slicePool;
  int totalLetters = 0;
  // Whether ReadText found the word list and a letter in it. Without both no board is built:
  // decoys cannot be drawn from an empty pool and there would be nothing to solve.
  bool wordListUsable = false;
  // The resource ReadText read, for the log.
  std::string wordListPath;

  void Start() override;

  void ReadWordList();
  void CreateTiles();
  std::vector<std::string> CutWord(const std::string& str, int startindex, bool oneslice);
  void AddDecoys(const std::vector<int>& bigIndex);
  void AddTile(int ind, const std::string& chartext);
  std::string AssembleText();
  static bool IsEven(int a) { return a % 2 == 0; }

  // The press handler of a letter tile.
  void PressTile(BoardTile* tile);
};
