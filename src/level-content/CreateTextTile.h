#pragma once
// Cuts the word set's words into letter tiles of one or two letters, adds the decoys remembered
// for the word set, and keeps the player's selection and the text it assembles.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"

class MAINCreatorTiles;
class PrefabComponentTiles;

class CreateTextTile : public platform::Component {
 public:
  MAINCreatorTiles* creatorTiles = nullptr;
  platform::GameObject* ParentTextTransform = nullptr;
  platform::Prefab TileText;
  platform::Prefab TileTextBIG;
  platform::Text* field = nullptr;
  std::vector<std::string> Tpreslice;
  std::vector<std::string> Lname;
  std::vector<std::string> falseNames;
  int smalLenghtwords = 0;
  // Whether ReadText found the word list and a letter in it. Without both no board is built:
  // decoys cannot be drawn from an empty pool and there would be nothing to solve.
  bool wordListUsable = false;
  // The resource ReadText read, for the log.
  std::string wordListPath;

  void Start() override;

  void ReadText();
  void TEXTCreator();
  std::vector<std::string> Preslice(const std::string& str, int startindex, bool oneslice);
  void FalseText(const std::vector<int>& bigIndex);
  void TileInstantiate(int ind, const std::string& chartext);
  std::string Fieldtext();
  static bool IsEven(int a) { return a % 2 == 0; }

  // The press handler of a letter tile.
  void PressTile(PrefabComponentTiles* tile);
};
