#pragma once
// The start screen: its texts in the current language and the choice of tile size, saved at
// once and published in `sizeTiles` for the board.
#include "platform/core/Object.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveRecord.h"

class StartScreenSettings : public platform::Component {
 public:
  SaveRecord save;
  platform::Text* playLabel = nullptr;
  platform::Text* languageLabel = nullptr;
  platform::Text* chooseSizeLabel = nullptr;
  platform::Text* standardLabel = nullptr;
  platform::Text* bigLabel = nullptr;
  platform::Toggle* standardToggle = nullptr;  // standard size
  platform::Toggle* bigToggle = nullptr;       // big size

  // The tile size in force: 0 standard, 1 big. 1 until the start screen first starts.
  static int tileSize;

  void Start() override;
  // The player picked the standard size / the big size.
  void ChooseStandard();
  void ChooseBig();

  // Ties the handlers to the toggles: they run when the player picks a size, never when code
  // switches a toggle.
  void BindToggles();

 private:
  void Choose(int size);
};
