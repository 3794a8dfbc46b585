#include "board/WordLengthTiles.h"

#include <string>

#include "board/BoardController.h"
#include "board/BoardTile.h"
#include "board/HintSeries.h"
#include "board/LetterTiles.h"
#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/StartScreenSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Controls.h"
#include "windows/ClickSound.h"

void WordLengthTiles::Start() {
  board = GetComponent<BoardController>();
  if (StartScreenSettings::tileSize == 1) tileTemplate = bigTileTemplate;
}

void WordLengthTiles::CreateTiles() {
  if (!board || !board->letterTiles) return;
  const int words = static_cast<int>(board->letterTiles->words.size());
  for (int index = 0; index < words; ++index) AddTile(index);
}

void WordLengthTiles::AddTile(int ind) {
  platform::GameObject* copy = platform::Instantiate(tileTemplate, row);
  if (!copy) return;
  letterTiles = GetComponent<LetterTiles>();
  platform::GameObject* count = copy->Find("ImageInside/countWords");
  auto* countText = count ? count->GetComponent<platform::Text>() : nullptr;
  if (countText && letterTiles && ind >= 0 && ind < static_cast<int>(letterTiles->words.size()))
    countText->text = std::to_string(utf8::CountCodePoints(letterTiles->words[ind]));
  auto* tile = copy->GetComponent<BoardTile>();
  if (!tile) {
    platform::Log::Error("word-length tile template without PrefabComponentTiles");
    return;
  }
  tile->wordIndex = ind;
  if (auto* button = copy->GetComponent<platform::Button>())
    button->onClick.AddListener([this, ind, copy] { PressTile(ind, copy); });
  if (board) board->tiles.push_back(copy);
  lengthTiles.push_back(copy);
}

void WordLengthTiles::PressTile(int w, platform::GameObject* tileObject) {
  platform::PlayAnimationInChildren(tileObject, "ImageTile1");
  ClickSound::Play();
  chosenWord = w;
  save.Load();
  hints = GetComponent<HintSeries>();
  if (hints) hints->EndSeries();
  const platform::Color gray = TileColor(GameTables::neutralBorder);
  if (board)
    for (platform::GameObject* t : board->tiles)
      if (auto* p = t->GetComponent<BoardTile>(); p && p->border) p->border->color = gray;
  bool found = false;
  const int k = SaveRecord::LanguageSlot(Languages::current);
  if (k >= 0) {
    const std::vector<std::int32_t> hinted =
        save.smallHintWords[k];  // the replay saves its own copy
    for (std::int32_t entry : hinted) {
      if (entry != w) continue;
      if (hints) hints->ShowBoughtSmallHint(w);
      found = true;
    }
  }
  const platform::Color chosen = TileColor(GameTables::borderColors[BoardController::colorIndex]);
  for (platform::GameObject* t : lengthTiles)
    if (auto* p = t->GetComponent<BoardTile>(); p && p->border)
      p->border->color = p->wordIndex == w ? chosen : gray;
  if (found) {
    hintedWordChosen = true;
    hintedWord = w;
  } else {
    hintedWordChosen = false;
  }
}
