#pragma once
// The level selection: one button per level, completed, open or locked by the progress saved
// for the current language. A press on the open level records it for the board.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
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
  int levelCount = 21;
  std::vector<platform::Color> buttonColors;  // the colour cycle of the button backgrounds
  std::vector<std::shared_ptr<platform::Sprite>> pictures;  // one picture per level
  SaveRecord save;
  int colorIndex = 0;

  // The level index of the last level button pressed, and its caption as shown.
  static int level;
  static std::string levelCaption;

  static constexpr int kMaxLevels = 21;  // the length of dopNumber

  void Start() override;
  void AddLevelButton(int a);

  // The level's button picture (content level_<a>/button), or none when it is missing.
  static std::shared_ptr<platform::Sprite> LevelPicture(int a);

 private:
  void Pressed(int a, LevelButton* content);
  int completedLevels_ = 0;    // completed levels of the current language, as loaded at start
  int completedWordSets_ = 0;  // completed word sets of the open level
};
