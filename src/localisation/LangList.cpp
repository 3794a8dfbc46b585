/*
 * Picks the interface language and builds the buttons that let the player choose it. On start the
 * saved index is checked: a valid one goes into the shared translate and opens the start scene,
 * otherwise the list window is shown. A click on a button stores its index in the save and in
 * translate, then opens the same scene.
 */
#include "localisation/LangList.h"

#include "localisation/LanguageButton.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SavesXMLLogic.h"
#include "windows/Click.h"

int LangList::translate = 0;

int LangList::Current() {
  return SaveValue::LanguageSlot(translate) < 0 ? 0 : translate;
}

void LangList::Start() {
  // The first run writes a save with sound on, so the load below has a file to read.
  if (!platform::FileExists(SavesXMLLogic::SavePath())) {
    newsaves.sound = true;
    newsaves.ValueSave();
  }
  newsaves.LoadSave();
  // Only a saved index that names one of the seven languages counts as a choice; anything
  // else shows the list, so no table is ever read with it.
  const int chosen = SaveValue::LanguageSlot(newsaves.languageCount);
  if (chosen < 0) {
    // An index of -1 shows the list without a log line; other rejected values are logged.
    if (newsaves.languageCount != -1)
      platform::Log::Error("saved language " + std::to_string(newsaves.languageCount) +
                           " is not one of the seven: showing the language list");
    if (WindowLang) WindowLang->SetActive(true);
  } else {
    if (WindowLang) WindowLang->SetActive(false);
    translate = chosen;
    platform::SceneManager::LoadScene(kStartScene);
  }
  // Runs in both branches, even after a scene load was requested.
  for (int i = 0; i < static_cast<int>(langTranslate.size()); ++i) InstantiateLanguageList(i);
}

void LangList::InstantiateLanguageList(int indexbut) {
  platform::GameObject* copy = platform::Instantiate(LangPrefs, LangContent);
  auto* item = copy ? copy->GetComponentInChildren<LanguageButton>(true) : nullptr;
  if (!item || !item->languageButton) {
    platform::Log::Error("language button template has no LanguageButton with a button");
    return;
  }
  item->numberButton = indexbut;
  if (item->textLang) item->textLang->text = langTranslate[indexbut];
  platform::GameObject* buttonObject = item->languageButton->gameObject();
  auto* image = buttonObject->GetComponent<platform::Image>();
  if (!image && buttonObject->childCount() > 0)
    image = buttonObject->GetChild(0)->GetComponent<platform::Image>();
  // With 7 names and 5 colours, buttons 5 and 6 keep the template's colour.
  if (image && indexbut < static_cast<int>(collang.size())) image->color = collang[indexbut];
  // The index is captured by value, so each button keeps its own.
  item->languageButton->onClick.AddListener([this, indexbut] { Choose(indexbut); });
}

void LangList::Choose(int index) {
  Click::ClickSou();
  newsaves.languageCount = index;
  newsaves.ValueSave();
  translate = index;
  platform::SceneManager::LoadScene(kStartScene);
}
