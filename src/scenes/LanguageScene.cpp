// Scene 0: the language list, shown on the first run and after the player asks for it.
#include "localisation/Languages.h"
#include "menus/LanguageButton.h"
#include "menus/LanguageList.h"
#include "platform/ui/Layout.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"
#include "scenes/Theme.h"

namespace scenes {
using namespace platform;

namespace {
Prefab LanguageButtonTemplate() {
  return Prefab{"LanguageButton", [](GameObject& root) {
                  root.rect.Place({0, 0}, {0, 0}, {760, 150}, {0, 0});
                  auto* button = theme::MakeButton(root, "", theme::kAccent, theme::kWhiteText,
                                                   theme::kTextLarge);
                  auto* item = root.AddComponent<LanguageButton>();
                  item->button = button;
                  item->label = root.Find("Text")->GetComponent<Text>();
                }};
}
}  // namespace

void BuildLanguageScene(Scene& scene) {
  Backdrop(scene);
  SoundObject(scene);

  auto* title = scene.CreateObject("Title");
  title->rect.Band(150, 200, 60, 60);
  theme::Label(*title, "Brivolan", theme::kTitle * 1.3f, theme::kWhiteText, FontFace::Title)->bold =
      true;

  auto* window = scene.CreateObject("WindowLang");
  window->rect.Place({0.5f, 0.5f}, {0, 90}, {900, 1360});
  theme::Fill(*window, theme::kPanel, theme::kRadiusLarge, 16);
  auto* content = window->CreateChild("LangContent");
  content->rect.Stretch(70, 60, 70, 60);
  auto* column = content->AddComponent<LinearLayoutGroup>();
  column->vertical = true;
  column->spacing = 34;
  window->SetActive(false);

  auto* list = scene.CreateObject("LangList")->AddComponent<LanguageList>();
  list->list = content;
  list->buttonTemplate = LanguageButtonTemplate();
  list->window = window;
  // Deep enough for the white names on them.
  list->buttonColors = {Color::Hex(0x3472d8), Color::Hex(0x8356e7), Color::Hex(0xd23c3c),
                        Color::Hex(0xa26807), Color::Hex(0x0c855d), Color::Hex(0x0a7aac),
                        Color::Hex(0xcb3e84)};

  // After the list, so that the click reads the save file the list has just created.
  Services(scene);
  ClickOnEveryControl(scene);
}

}  // namespace scenes
