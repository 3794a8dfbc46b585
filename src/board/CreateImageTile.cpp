/*
 * Builds the word-length tiles and handles a press on one. Start picks the template and finds the
 * creator, so it has to run before IMAGECreator, which makes one tile per word index. A press
 * stores that index in the static imIndex, clears the hint state left from the previous choice,
 * replays small hints saved for the word and colours its border.
 */
#include "board/CreateImageTile.h"

#include <string>

#include "board/MAINCreatorTiles.h"
#include "hints-coins/GetHints.h"
#include "level-content/CreateTextTile.h"
#include "level-content/PrefabComponentTiles.h"
#include "level-content/Utf8.h"
#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"
#include "menus/PlayScene.h"
#include "platform/core/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Controls.h"
#include "windows/Click.h"

void CreateImageTile::Start() {
  creatorTiles = GetComponent<MAINCreatorTiles>();
  if (PlayScene::sizeTiles == 1) TileImage = TileImageBIG;
}

void CreateImageTile::IMAGECreator() {
  if (!creatorTiles || !creatorTiles->createText) return;
  const int words = static_cast<int>(creatorTiles->createText->Lname.size());
  for (int index = 0; index < words; ++index) ImageInstantiate(index);
}

void CreateImageTile::ImageInstantiate(int ind) {
  platform::GameObject* copy = platform::Instantiate(TileImage, ParentImageTransform);
  if (!copy) return;
  textTile = GetComponent<CreateTextTile>();
  platform::GameObject* count = copy->Find("ImageInside/countWords");
  auto* countText = count ? count->GetComponent<platform::Text>() : nullptr;
  // Counts characters, not bytes: a four-letter Cyrillic word shows 4 although UTF-8 stores it in
  // 8 bytes.
  if (countText && textTile && ind >= 0 && ind < static_cast<int>(textTile->Lname.size()))
    countText->text = std::to_string(utf8::CountCodePoints(textTile->Lname[ind]));
  auto* tile = copy->GetComponent<PrefabComponentTiles>();
  if (!tile) {
    platform::Log::Error("word-length tile template without PrefabComponentTiles");
    return;
  }
  tile->indexbutton = ind;
  if (auto* button = copy->GetComponent<platform::Button>())
    button->onClick.AddListener([this, ind, copy] { PressImageTile(ind, copy); });
  if (creatorTiles) creatorTiles->TilesContainer.push_back(copy);
  oneColorforImTile.push_back(copy);
}

void CreateImageTile::PressImageTile(int w, platform::GameObject* tileObject) {
  platform::PlayAnimationInChildren(tileObject, "ImageTile1");
  Click::ClickSou();
  imIndex = w;
  // Reloaded at each press, so that hints saved since the last press are found below.
  newsaves.LoadSave();
  getHint = GetComponent<GetHints>();
  if (getHint) {
    getHint->smalwhatWord = -1;
    getHint->manySlice = 0;
    if (getHint->hintText) getHint->hintText->text.clear();
  }
  const platform::Color gray = TileColor(TranslateVariableText::grayBorder);
  // Greyed before the replay: a border colour the replay gives to a tile outside oneColorforImTile
  // is not wiped afterwards.
  if (creatorTiles)
    for (platform::GameObject* t : creatorTiles->TilesContainer)
      if (auto* p = t->GetComponent<PrefabComponentTiles>(); p && p->imBorder)
        p->imBorder->color = gray;
  bool found = false;
  const int k = SaveValue::LanguageSlot(LangList::translate);
  if (k >= 0) {
    const std::vector<std::int32_t> hinted =
        newsaves.indexTakeHintSmall[k];  // the replay saves its own copy
    // Each matching entry makes its own call: with 2, 0, 2 saved and w = 2, BuySmallHint runs
    // twice.
    for (std::int32_t entry : hinted) {
      if (entry != w) continue;
      if (getHint) getHint->BuySmallHint(w, true);
      found = true;
    }
  }
  const platform::Color chosen =
      TileColor(TranslateVariableText::borderColor[MAINCreatorTiles::colorIndex]);
  for (platform::GameObject* t : oneColorforImTile)
    if (auto* p = t->GetComponent<PrefabComponentTiles>(); p && p->imBorder)
      p->imBorder->color = p->indexbutton == w ? chosen : gray;
  if (found) {
    usedHint = true;
    returnIndexButton = w;
  } else {
    // returnIndexButton keeps its older word here, so it belongs to the current press only while
    // usedHint is true.
    usedHint = false;
  }
}
