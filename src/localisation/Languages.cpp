/*
 * Restores the saved interface language or offers a list of buttons to choose one. Both paths end
 * by setting current and loading the start scene, where current selects the texts. The save record
 * carries the choice to the next run, which then goes past the list.
 */
#include "localisation/Languages.h"

#include "localisation/LanguageButton.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveFile.h"
#include "windows/ClickSound.h"

int Languages::current = 0;

int Languages::CurrentTableIndex() {
  // Falls back to 0, so the result can index a seven-entry table even when current is out of
  // range.
  return SaveRecord::LanguageSlot(current) < 0 ? 0 : current;
}

void Languages::Start() {
  if (!platform::FileExists(SaveFile::SavePath())) {
    save.soundOn = true;
    save.Save();
  }
  // Must come before the check below, which reads the language just loaded.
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
    current = chosen;
    platform::SceneManager::LoadScene(kStartScene);
  }
  for (int i = 0; i < static_cast<int>(languageNames.size()); ++i) AddLanguageButton(i);
}

void Languages::AddLanguageButton(int indexbut) {
  platform::GameObject* copy = platform::Instantiate(buttonTemplate, list);
  auto* item = copy ? copy->GetComponentInChildren<LanguageButton>(true) : nullptr;
  // Without a button there is nothing to click, so this entry is logged and left; the loop in
  // Start goes on.
  if (!item || !item->button) {
    platform::Log::Error("language button template has no LanguageButton with a button");
    return;
  }
  item->language = indexbut;
  if (item->label) item->label->text = languageNames[indexbut];
  platform::GameObject* buttonObject = item->button->gameObject();
  auto* image = buttonObject->GetComponent<platform::Image>();
  // The template may hold its image on the button itself or on the button's first child.
  if (!image && buttonObject->childCount() > 0)
    image = buttonObject->GetChild(0)->GetComponent<platform::Image>();
  if (image && indexbut < static_cast<int>(buttonColors.size()))
    image->color = buttonColors[indexbut];
  item->button->onClick.AddListener([this, indexbut] { Choose(indexbut); });
}

void Languages::Choose(int index) {
  ClickSound::Play();
  save.language = index;
  save.Save();
  // Set before the scene load, so the next scene finds the new language in force.
  current = index;
  platform::SceneManager::LoadScene(kStartScene);
}
