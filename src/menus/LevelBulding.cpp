/*
 * Builds the list of level buttons from the progress saved for the current language. Start loads
 * the record and limits the count, then AddLevelButton makes each button finished, current or
 * locked by comparing its index with the number of completed levels. A press goes to Pressed,
 * which stores the choice in static members, so that it outlasts this scene, and then asks for the
 * board scene.
 */
#include "menus/LevelBulding.h"

#include <algorithm>

#include "level-content/Utf8.h"
#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"
#include "menus/LevelContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "windows/Click.h"

int LevelBulding::level = 0;
std::string LevelBulding::levelCaption;

// For 3 the path is "level_3/button". It is resolved first, so a level without a picture gives
// null and no load is tried.
std::shared_ptr<platform::Sprite> LevelBulding::LevelPicture(int a) {
  const std::string path = "level_" + std::to_string(a) + "/button";
  if (!platform::Resources::Resolve(path)) return nullptr;
  return platform::Resources::LoadSprite(path);
}

void LevelBulding::Start() {
  save.Load();
  const int L = LangList::CurrentTableIndex();
  // Both values must be set before the loop below, as AddLevelButton reads them for each button.
  completedLevels_ = save.completedLevels[L];
  completedWordSets_ = save.wordSet[L];
  // The board has word lists for 21 levels at most: never offer more.
  if (levelCount > kMaxLevels || levelCount < 0) {
    platform::Log::Error("level selection: " + std::to_string(levelCount) + " levels asked, " +
                         std::to_string(kMaxLevels) + " at most");
    // A negative count becomes 0, and the list then stays empty.
    levelCount = std::clamp(levelCount, 0, kMaxLevels);
  }
  for (int a = 0; a < levelCount; ++a) AddLevelButton(a);
  if (title) title->text = utf8::ToLower(TranslateVariableText::chooseLevel[L]);
}

// Indexes start at 0 and captions at 1. With two levels completed, indexes 0 and 1 are finished, 2
// is the current level and 3 onwards are locked; their captions end in 1, 2, 3 and so on. Apart
// from the button, the template's parts are optional, hence the null checks.
void LevelBulding::AddLevelButton(int a) {
  platform::GameObject* copy = platform::Instantiate(buttonTemplate, list);
  auto* item = copy ? copy->GetComponentInChildren<LevelContent>(true) : nullptr;
  if (!item || !item->button) {
    platform::Log::Error("level button template has no LevelContent with a button");
    return;
  }
  const int L = LangList::CurrentTableIndex();
  if (item->caption)
    item->caption->text =
        std::string(TranslateVariableText::level[L]) + " " + std::to_string(a + 1);
  item->level = a;
  // Set before the branches: a finished level copies this maximum as its value, and the current
  // one shows its completed word sets against it.
  if (item->progress) item->progress->maxValue = 5;

  // The current level is the one button that can be pressed. Its lock and overlay stay as the
  // template has them.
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

  // With no colours the template's own stays, and the index below never meets an empty list.
  if (!buttonColors.empty()) {
    // The colours repeat when there are more levels than colours: with four of them, index 4 goes
    // back to 0.
    if (colorIndex >= static_cast<int>(buttonColors.size())) colorIndex = 0;
    if (item->background) item->background->color = buttonColors[colorIndex];
  }
  // The list of pictures may be shorter than the list of levels or have gaps; such a button keeps
  // the template's sprite.
  if (item->picture && a < static_cast<int>(pictures.size()) && pictures[a])
    item->picture->sprite = pictures[a];
  ++colorIndex;
  // The index and the item pointer are captured by value, since both locals end with this call;
  // the item must still exist when the button is pressed.
  item->button->onClick.AddListener([this, a, item] { Pressed(a, item); });
}

void LevelBulding::Pressed(int a, LevelContent* content) {
  // Stored before the scene change is requested, so the choice is in place by the time the board
  // starts. A button without a caption gives an empty one, not that of an earlier press.
  level = a;
  levelCaption = content->caption ? content->caption->text : std::string();
  Click::Play();
  if (pleaseWait) pleaseWait->SetActive(true);
  if (content->opensBoard) platform::SceneManager::LoadScene(kBoardScene);
}
