#include "menus/LevelBulding.h"

#include <algorithm>

#include "level-content/Utf8.h"
#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"
#include "menus/LevelContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "windows/Click.h"

int LevelBulding::indexT = 0;
std::string LevelBulding::translateTextLevel;

std::shared_ptr<platform::Sprite> LevelBulding::LevelPicture(int a) {
  const std::string path = "level_" + std::to_string(a) + "/button";
  if (!platform::Resources::Resolve(path)) return nullptr;
  return platform::Resources::LoadSprite(path);
}

void LevelBulding::Start() {
  newsaves.LoadSave();
  const int L = LangList::Current();
  k_ = newsaves.progress_ended_levels[L];
  g_ = newsaves.nextWords[L];
  // The board has word lists for 21 levels at most: never offer more.
  if (NumberLevels > kMaxLevels || NumberLevels < 0) {
    platform::Log::Error("level selection: " + std::to_string(NumberLevels) + " levels asked, " +
                         std::to_string(kMaxLevels) + " at most");
    NumberLevels = std::clamp(NumberLevels, 0, kMaxLevels);
  }
  for (int a = 0; a < NumberLevels; ++a) InstantiateLevel(a);
  if (chooselevel) chooselevel->text = utf8::ToLower(TranslateVariableText::m_chooseLevel[L]);
}

void LevelBulding::InstantiateLevel(int a) {
  platform::GameObject* copy = platform::Instantiate(LPrefs, LContent);
  auto* item = copy ? copy->GetComponentInChildren<LevelContent>(true) : nullptr;
  if (!item || !item->level) {
    platform::Log::Error("level button template has no LevelContent with a button");
    return;
  }
  const int L = LangList::Current();
  if (item->namesbutton)
    item->namesbutton->text =
        std::string(TranslateVariableText::m_level[L]) + " " + std::to_string(a + 1);
  item->count = a;
  if (item->sliderlevelbutton) item->sliderlevelbutton->maxValue = 5;

  if (a == k_) {
    if (item->sliderlevelbutton) item->sliderlevelbutton->value = static_cast<float>(g_);
    item->level->interactable = true;
    item->isclick = true;
  } else if (a < k_) {
    item->isclick = true;
    if (item->sliderlevelbutton) item->sliderlevelbutton->value = item->sliderlevelbutton->maxValue;
    if (item->check) item->check->gameObject()->SetActive(true);
    if (item->overlay) {
      item->overlay->gameObject()->SetActive(true);
      item->overlay->color = platform::Color{0, 0, 0, 0};
    }
    if (item->s_lock) item->s_lock->SetActive(false);
    item->level->interactable = false;
  } else {
    if (item->overlay) item->overlay->gameObject()->SetActive(false);
    if (item->s_lock) item->s_lock->SetActive(true);
    item->level->interactable = false;
  }

  if (!color.empty()) {
    if (colindex >= static_cast<int>(color.size())) colindex = 0;
    if (item->background) item->background->color = color[colindex];
  }
  if (item->picture && a < static_cast<int>(childrenimage.size()) && childrenimage[a])
    item->picture->sprite = childrenimage[a];
  ++colindex;
  item->level->onClick.AddListener([this, a, item] { Pressed(a, item); });
}

void LevelBulding::Pressed(int a, LevelContent* content) {
  indexT = a;
  translateTextLevel = content->namesbutton ? content->namesbutton->text : std::string();
  Click::ClickSou();
  if (pleasewait) pleasewait->SetActive(true);
  if (content->isclick) platform::SceneManager::LoadScene(kBoardScene);
}
