#pragma once
// The start screen: its texts in the current language and the choice of tile size, saved at
// once and published in `tileSize` for the board.
#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveRecord.h"

class StartScreenSettings : public platform::Component {
 public:
  SaveRecord save;                          // the tile size is read from it and saved to it at once
  platform::Text* playLabel = nullptr;      // caption of the play button
  platform::Text* languageLabel = nullptr;  // caption of the language button
  platform::Text* chooseSizeLabel = nullptr;   // "choose the size of the game tiles"
  platform::Text* standardLabel = nullptr;     // caption of the standard-size toggle
  platform::Text* bigLabel = nullptr;          // caption of the big-size toggle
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
  bool Wired();
  platform::Wiring wiring_;
};
