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

std::shared_ptr<platform::Sprite> LevelSelection::LevelPicture(int a) {
  const std::string path = "level_" + std::to_string(a) + "/button";
  if (!platform::Resources::Resolve(path)) return nullptr;
  return platform::Resources::LoadSprite(path);
}

void LevelSelection::Start() {
  save.Load();
  const int L = Languages::CurrentTableIndex();
  completedLevels_ = save.completedLevels[L];
  completedWordSets_ = save.wordSet[L];
  // The board has word lists for 21 levels at most: never offer more.
  if (levelCount > kMaxLevels || levelCount < 0) {
    platform::Log::Error("level selection: " + std::to_string(levelCount) + " levels asked, " +
                         std::to_string(kMaxLevels) + " at most");
    levelCount = std::clamp(levelCount, 0, kMaxLevels);
  }
  for (int a = 0; a < levelCount; ++a) AddLevelButton(a);
  if (title) title->text = utf8::ToLower(GameTables::chooseLevel[L]);
}

void LevelSelection::AddLevelButton(int a) {
  platform::GameObject* copy = platform::Instantiate(buttonTemplate, list);
  auto* item = copy ? copy->GetComponentInChildren<LevelButton>(true) : nullptr;
  if (!item || !item->button) {
    platform::Log::Error("level button template has no LevelContent with a button");
    return;
  }
  const int L = Languages::CurrentTableIndex();
  if (item->caption)
    item->caption->text = std::string(GameTables::level[L]) + " " + std::to_string(a + 1);
  item->level = a;
  if (item->progress) item->progress->maxValue = 5;

  if (a == completedLevels_) {
    if (item->progress) item->progress->value = static_cast<float>(completedWordSets_);
    item->button->interactable = true;
    item->opensBoard = true;
  } else if (a < completedLevels_) {
    item->opensBoard = true;
    if (item->progress) item->progress->value = item->progress->maxValue;
    if (item->checkMark) item->checkMark->gameObject()->SetActive(true);
    if (item->overlay) {
      item->overlay->gameObject()->SetActive(true);
      item->overlay->color = platform::Color{0, 0, 0, 0};
    }
    if (item->lock) item->lock->SetActive(false);
    item->button->interactable = false;
  } else {
    if (item->overlay) item->overlay->gameObject()->SetActive(false);
    if (item->lock) item->lock->SetActive(true);
    item->button->interactable = false;
  }

  if (!buttonColors.empty()) {
    if (colorIndex >= static_cast<int>(buttonColors.size())) colorIndex = 0;
    if (item->background) item->background->color = buttonColors[colorIndex];
  }
  if (item->picture && a < static_cast<int>(pictures.size()) && pictures[a])
    item->picture->sprite = pictures[a];
  ++colorIndex;
  item->button->onClick.AddListener([this, a, item] { Pressed(a, item); });
}

void LevelSelection::Pressed(int a, LevelButton* content) {
  level = a;
  levelCaption = content->caption ? content->caption->text : std::string();
  ClickSound::Play();
  if (pleaseWait) pleaseWait->SetActive(true);
  if (content->opensBoard) LoadGameScene(GameScene::Board);
}
