#pragma once
// One word-length tile per word, showing its letter count; pressing one chooses that word as the
// target of the next hint and replays a small hint already paid for it.
#include <vector>

#include "platform/core/Object.h"
#include "saved-state/SaveValue.h"

class CreateTextTile;
class GetHints;
class MAINCreatorTiles;

class CreateImageTile : public platform::Component {
 public:
  MAINCreatorTiles* creatorTiles = nullptr;
  CreateTextTile* textTile = nullptr;
  platform::GameObject* ParentImageTransform = nullptr;
  platform::Prefab TileImage;
  platform::Prefab TileImageBIG;
  bool usedHint = false;
  int returnIndexButton = 0;
  SaveValue newsaves;
  std::vector<platform::GameObject*> oneColorforImTile;
  GetHints* getHint = nullptr;
  // The word of the last pressed word-length tile, -1 when none; outlives the scene.
  static inline int imIndex = -1;

  void Start() override;
  void IMAGECreator();
  void ImageInstantiate(int ind);
  // The press handler of the word-length tile of word w.
  void PressImageTile(int w, platform::GameObject* tile);
};
