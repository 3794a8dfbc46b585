#pragma once
// The level selection: one button per level, completed, open or locked by the progress saved
// for the current language. A press on the open level records it for the board.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "platform/io/Resources.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveRecord.h"

class LevelButton;

class LevelSelection : public platform::Component {
 public:
  platform::GameObject* list = nullptr;        // the buttons are created under it
  platform::Prefab buttonTemplate;             // the level button, carrying a LevelButton
  platform::GameObject* pleaseWait = nullptr;  // shown when a level button is pressed
  platform::Text* title = nullptr;             // the screen title
  int levelCount = 21;                         // buttons to make, at most kMaxLevels
  std::vector<platform::Color> buttonColors;   // the colour cycle of the button backgrounds
  std::vector<std::shared_ptr<platform::Sprite>> pictures;  // one picture per level
  SaveRecord save;     // the progress the buttons show, read at start
  int colorIndex = 0;  // the next colour of the cycle

  // The level index of the last level button pressed, and its caption as shown.
  static int level;
  static std::string levelCaption;

  // The levels the game has word lists for (the length of GameTables::wordListOffset).
  static constexpr int kMaxLevels = 21;

  void Start() override;
  void AddLevelButton(int level);

  // The level's button picture (content level_<level>/button), or none when it is missing.
  static std::shared_ptr<platform::Sprite> LevelPicture(int level);

 private:
  void Pressed(int level, LevelButton* button);
  platform::Wiring wiring_;
  platform::Wiring buttonWiring_;  // the parts of the button template
  int completedLevels_ = 0;        // completed levels of the current language, as loaded at start
  int completedWordSets_ = 0;      // completed word sets of the open level
};
