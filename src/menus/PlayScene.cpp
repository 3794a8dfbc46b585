#include "menus/PlayScene.h"

#include "level-content/Utf8.h"
#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"

using T = TranslateVariableText;

int PlayScene::sizeTiles = 1;

void PlayScene::Start() {
  newsaves.LoadSave();
  sizeTiles = newsaves.sizeTiles;
  // Switched without notifying, so that showing the saved size never counts as a choice.
  if (sizeTiles != 0) {
    if (smallTiles) smallTiles->SetIsOnWithoutNotify(false);
  } else {
    if (bigImage) bigImage->SetIsOnWithoutNotify(false);
  }
  const int L = LangList::Current();
  if (langtext) langtext->text = utf8::ToLower(T::m_languageLabel[L]);
  if (chooseSize) chooseSize->text = std::string(T::sizetile1[L]);
  if (normalTile) normalTile->text = std::string(T::sizetile2[L]);
  if (bigTile) bigTile->text = std::string(T::sizetile3[L]);
  if (playtext) playtext->text = std::string(T::m_play[L]);
}

void PlayScene::TogglesmallTiles() {
  Choose(0);
}
void PlayScene::TogglebigImage() {
  Choose(1);
}

void PlayScene::Choose(int size) {
  newsaves.LoadSave();
  newsaves.sizeTiles = size;
  newsaves.ValueSave();
  sizeTiles = size;
  if (smallTiles) smallTiles->SetIsOnWithoutNotify(size == 0);
  if (bigImage) bigImage->SetIsOnWithoutNotify(size == 1);
}

void PlayScene::BindToggles() {
  // A press on a toggle that is on still reports `true` (allowSwitchOff is off), so picking the
  // size in force saves it again, as a choice should.
  if (smallTiles) {
    smallTiles->allowSwitchOff = false;
    smallTiles->onValueChanged.AddListener([this](bool on) {
      if (on) TogglesmallTiles();
    });
  }
  if (bigImage) {
    bigImage->allowSwitchOff = false;
    bigImage->onValueChanged.AddListener([this](bool on) {
      if (on) TogglebigImage();
    });
  }
}
