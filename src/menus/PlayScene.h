#pragma once
// The start screen: its texts in the current language and the choice of tile size, saved at
// once and published in `sizeTiles` for the board.
#include "platform/core/Object.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveValue.h"

class PlayScene : public platform::Component {
 public:
  SaveValue newsaves;
  platform::Text* playtext = nullptr;
  platform::Text* langtext = nullptr;
  platform::Text* chooseSize = nullptr;
  platform::Text* normalTile = nullptr;
  platform::Text* bigTile = nullptr;
  platform::Toggle* smallTiles = nullptr;  // standard size
  platform::Toggle* bigImage = nullptr;    // big size

  // The tile size in force: 0 standard, 1 big. 1 until the start screen first starts.
  static int sizeTiles;

  void Start() override;
  // The player picked the standard size / the big size.
  void TogglesmallTiles();
  void TogglebigImage();

  // Ties the handlers to the toggles: they run when the player picks a size, never when code
  // switches a toggle.
  void BindToggles();

 private:
  void Choose(int size);
};
