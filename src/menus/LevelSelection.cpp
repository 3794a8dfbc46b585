/*
 * Builds the level list at start and turns a press into the choice the board scene opens with.
 * Start reads the saved progress of the current language once into two fields, then calls
 * AddLevelButton for each index, which compares that index with the completed count to pick one of
 * three looks. Each button's press handler ends in Pressed, which leaves the index and caption in
 * statics, where they outlast this component when the scene changes.
 */
#include "menus/LevelSelection.h"

#include <algorithm>

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/GameScene.h"
#include "menus/LevelButton.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "windows/ClickSound.h"

int LevelSelection::level = 0;
std::string LevelSelection::levelCaption;

std::shared_ptr<platform::Sprite> LevelSelection::LevelPicture(int levelIndex) {
  const std::string path = "level_" + std::to_string(levelIndex) + "/button";
  if (!platform::Resources::Resolve(path)) return nullptr;
  return platform::Resources::LoadSprite(path);
}

void LevelSelection::Start() {
  if (!wiring_.Check(*this, "LevelSelection",
                     {{"list", list},
                      {"buttonTemplate", buttonTemplate ? &buttonTemplate : nullptr},
                      {"pleaseWait", pleaseWait},
                      {"title", title}}))
    return;
  save.Load();
  const int lang = Languages::CurrentTableIndex();
  completedLevels_ = save.completedLevels[lang];
  completedWordSets_ = save.wordSet[lang];
  // The board has word lists for 21 levels at most: never offer more.
  if (levelCount > kMaxLevels || levelCount < 0) {
    // A negative count becomes 0 and gives an empty list; 25 would be cut to 21. The screen still
    // opens either way.
    platform::Log::Error("level selection: " + std::to_string(levelCount) + " levels asked, " +
                         std::to_string(kMaxLevels) + " at most");
    levelCount = std::clamp(levelCount, 0, kMaxLevels);
  }
  // The two progress fields must be filled before this loop, because AddLevelButton reads them
  // instead of the save.
  for (int levelIndex = 0; levelIndex < levelCount; ++levelIndex) AddLevelButton(levelIndex);
  title->text = utf8::ToLower(GameTables::chooseLevel[lang]);
}

void LevelSelection::AddLevelButton(int levelIndex) {
  platform::GameObject* copy = platform::Instantiate(buttonTemplate, list);
  auto* item = copy ? copy->GetComponentInChildren<LevelButton>(true) : nullptr;
  if (!item) {
    platform::Log::Error("level button template has no LevelButton");
    return;
  }
  if (!buttonWiring_.Check(*item, "LevelButton",
                           {{"caption", item->caption},
                            {"lock", item->lock},
                            {"progress", item->progress},
                            {"button", item->button},
                            {"checkMark", item->checkMark},
                            {"background", item->background},
                            {"overlay", item->overlay},
                            {"picture", item->picture}}))
    return;
  const int lang = Languages::CurrentTableIndex();
  item->caption->text = std::string(GameTables::level[lang]) + " " + std::to_string(levelIndex + 1);
  item->level = levelIndex;
  item->progress->maxValue = 5;
  // With 4 completed levels, indices 0 to 3 take the completed branch, index 4 is the one that can
  // be pressed, and 5 onwards are locked. This first branch leaves the lock, overlay and check
  // mark as the template has them.
  if (levelIndex == completedLevels_) {
    item->progress->value = static_cast<float>(completedWordSets_);
    item->button->interactable = true;
    item->opensBoard = true;
  } else if (levelIndex < completedLevels_) {
    item->opensBoard = true;
    // Reads back the maximum set above, so that assignment has to stay ahead of the branches.
    item->progress->value = item->progress->maxValue;
    item->checkMark->gameObject()->SetActive(true);
    item->overlay->gameObject()->SetActive(true);
    item->overlay->color = platform::Color{0, 0, 0, 0};
    item->lock->SetActive(false);
    item->button->interactable = false;
  } else {
    item->overlay->gameObject()->SetActive(false);
    item->lock->SetActive(true);
    item->button->interactable = false;
  }
  if (!buttonColors.empty()) {
    // The wrap happens before use, so colorIndex may equal the size between calls: three colours
    // give 0, 1, 2, 0.
    if (colorIndex >= static_cast<int>(buttonColors.size())) colorIndex = 0;
    item->background->color = buttonColors[colorIndex];
  }
  // A level with no entry, or an empty one, keeps the template's picture.
  if (levelIndex < static_cast<int>(pictures.size()) && pictures[levelIndex])
    item->picture->sprite = pictures[levelIndex];
  ++colorIndex;
  item->button->onClick.AddListener([this, levelIndex, item] { Pressed(levelIndex, item); });
}

void LevelSelection::Pressed(int levelIndex, LevelButton* button) {
  level = levelIndex;
  levelCaption = button->caption->text;
  ClickSound::Play();
  pleaseWait->SetActive(true);
  if (button->opensBoard) LoadGameScene(GameScene::Board);
}
