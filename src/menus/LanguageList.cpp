#include "menus/LanguageList.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/GameScene.h"
#include "menus/LanguageButton.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveFile.h"
#include "windows/ClickSound.h"

void LanguageList::Start() {
  // Only a first run starts from a fresh record. A save file that is gone or unreadable while
  // its backup holds a record is not one: loading takes the backup, and a fresh record written
  // now would be all that the next save could keep.
  if (!SaveFile::HasRecord()) {
    save.soundOn = true;
    save.Save();
  }
  save.Load();
  // Only a saved index that names one of the seven languages counts as a choice; anything
  // else shows the list, so no table is ever read with it.
  const int chosen = SaveRecord::LanguageSlot(save.language);
  if (chosen < 0) {
    if (save.language != -1)
      platform::Log::Error("saved language " + std::to_string(save.language) +
                           " is not one of the seven: showing the language list");
    if (window) window->SetActive(true);
  } else {
    if (window) window->SetActive(false);
    Languages::current = chosen;
    LoadGameScene(GameScene::StartScreen);
  }
  for (int i = 0; i < Languages::kCount; ++i) AddLanguageButton(i);
}

void LanguageList::AddLanguageButton(int language) {
  platform::GameObject* copy = platform::Instantiate(buttonTemplate, list);
  auto* item = copy ? copy->GetComponentInChildren<LanguageButton>(true) : nullptr;
  if (!item || !item->button) {
    platform::Log::Error("language button template has no LanguageButton with a button");
    return;
  }
  item->language = language;
  if (item->label) item->label->text = std::string(GameTables::languageNames[language]);
  platform::GameObject* buttonObject = item->button->gameObject();
  auto* image = buttonObject->GetComponent<platform::Image>();
  if (!image && buttonObject->childCount() > 0)
    image = buttonObject->GetChild(0)->GetComponent<platform::Image>();
  if (image && language < static_cast<int>(buttonColors.size()))
    image->color = buttonColors[language];
  item->button->onClick.AddListener([this, language] { Choose(language); });
}

void LanguageList::Choose(int language) {
  ClickSound::Play();
  save.language = language;
  save.Save();
  Languages::current = language;
  LoadGameScene(GameScene::StartScreen);
}
