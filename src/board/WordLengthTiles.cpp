#include "board/WordLengthTiles.h"

#include <algorithm>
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
  letterTiles = GetComponent<LetterTiles>();
  hints = GetComponent<HintSeries>();
  if (StartScreenSettings::tileSize == 1) tileTemplate = bigTileTemplate;
  wired_ = wiring_.Check(*this, "WordLengthTiles",
                         {{"BoardController", board},
                          {"LetterTiles", letterTiles},
                          {"the hints", hints},
                          {"row", row},
                          {"tileTemplate", tileTemplate ? &tileTemplate : nullptr}});
}

void WordLengthTiles::CreateTiles() {
  if (!wired_) return;
  const int words = static_cast<int>(letterTiles->words.size());
  for (int word = 0; word < words; ++word) AddTile(word);
}

void WordLengthTiles::AddTile(int word) {
  if (!wired_) return;
  platform::GameObject* copy = platform::Instantiate(tileTemplate, row);
  if (!copy) return;
  platform::GameObject* count = copy->Find("ImageInside/countWords");
  auto* countText = count ? count->GetComponent<platform::Text>() : nullptr;
  if (countText && word >= 0 && word < static_cast<int>(letterTiles->words.size()))
    countText->text = std::to_string(utf8::CountCodePoints(letterTiles->words[word]));
  auto* tile = copy->GetComponent<BoardTile>();
  if (!tile) {
    platform::Log::Error("word-length tile template without BoardTile");
    return;
  }
  tile->wordIndex = word;
  if (auto* button = copy->GetComponent<platform::Button>())
    button->onClick.AddListener([this, word, copy] { PressTile(word, copy); });
  board->tiles.push_back(copy);
  lengthTiles.push_back(copy);
}

void WordLengthTiles::PressTile(int word, platform::GameObject* tileObject) {
  platform::PlayAnimationInChildren(tileObject, "ImageTile1");
  ClickSound::Play();
  chosenWord = word;
  save.Load();
  hints->EndSeries();
  for (platform::GameObject* t : board->tiles)
    if (auto* p = t->GetComponent<BoardTile>()) p->ShowHinted(false);
  const int lang = SaveRecord::LanguageSlot(Languages::current);
  // Shown once however often the record lists the word: each showing reads the record again.
  if (lang >= 0) {
    const auto& hinted = save.smallHintWords[lang];
    if (std::find(hinted.begin(), hinted.end(), word) != hinted.end())
      hints->ShowBoughtSmallHint(word);
  }
  const platform::Color chosen = TileColor(GameTables::borderColors[BoardController::colorIndex]);
  // The chosen word's tile carries the hint mark: the next hint goes there.
  for (platform::GameObject* t : lengthTiles)
    if (auto* p = t->GetComponent<BoardTile>()) p->ShowHinted(p->wordIndex == word, chosen);
}
