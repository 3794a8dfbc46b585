#include "board/LetterTiles.h"

#include <algorithm>

#include "board/BoardController.h"
#include "board/BoardTile.h"
#include "level-content/WordList.h"
#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/LevelSelection.h"
#include "menus/StartScreenSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Controls.h"
#include "saved-state/SaveRecord.h"
#include "windows/ClickSound.h"

void LetterTiles::Start() {
  board = GetComponent<BoardController>();
  if (StartScreenSettings::tileSize == 1) tileTemplate = bigTileTemplate;
}

void LetterTiles::ReadWordList() {
  SaveRecord saved;
  saved.Load();
  const int k = SaveRecord::LanguageSlot(Languages::current);
  const int s = k >= 0 ? saved.wordSet[k] : 0;
  wordListPath = WordListPath(LevelSelection::level, s, Languages::current);
  auto list = LoadWordList(LevelSelection::level, s, Languages::current);
  wordListUsable = false;
  if (!list) return;  // logged with its path by the reader
  words = list->words;
  bool letters = false;
  for (const std::string& word : words) {
    totalLetters += utf8::CountCodePoints(word);
    for (char32_t c : utf8::Decode(word)) letters = letters || !utf8::IsWhiteSpace(c);
  }
  wordListUsable = letters;
  if (!wordListUsable) platform::Log::Error("word list has no letters: " + wordListPath);
}

void LetterTiles::CreateTiles() {
  ReadWordList();
  if (!wordListUsable) return;
  const int count = static_cast<int>(words.size());
  if (totalLetters <= 25) {
    for (int w = 0; w < count; ++w) CutWord(words[w], w, true);
    AddDecoys({3, 4, 5});
  } else {
    for (int w = 0; w < count; ++w) CutWord(words[w], w, false);
    AddDecoys({5, 6, 7, 8, 9, 10});
  }
}

std::vector<std::string> LetterTiles::CutWord(const std::string& str, int startindex,
                                              bool oneslice) {
  // Characters, not bytes: a Cyrillic or accented letter is one character of several bytes.
  const std::vector<std::string> chars = utf8::SplitCodePoints(str);
  std::vector<std::string> slices;
  const size_t step = oneslice ? 1 : 2;
  for (size_t at = 0; at < chars.size(); at += step) {
    std::string slice = chars[at];
    if (!oneslice && at + 1 < chars.size()) slice += chars[at + 1];
    slices.push_back(slice);
  }
  for (const std::string& slice : slices) {
    AddTile(startindex, slice);
    slicePool.push_back(slice);
  }
  return slices;
}

void LetterTiles::AddDecoys(const std::vector<int>& bigIndex) {
  SaveRecord saved;
  saved.Load();
  const int k = SaveRecord::LanguageSlot(Languages::current);
  if (k < 0 || bigIndex.empty()) return;
  std::vector<std::string>& D = saved.decoys[k];
  if (!D.empty()) {
    for (const std::string& entry : D) AddTile(BoardTile::kDecoy, entry);
    return;
  }
  if (slicePool.empty()) {
    // Nothing to copy: no decoys, and the record stays as it was.
    platform::Log::Error("no slices to draw decoys from");
    return;
  }
  const int counts = static_cast<int>(bigIndex.size());
  const int pool = static_cast<int>(slicePool.size());
  for (int i = 0;;) {
    const int p = platform::Random::Range(0, counts);
    if (i >= bigIndex[p]) break;
    const int q = platform::Random::Range(0, pool);
    D.push_back(slicePool[q]);
    ++i;
  }
  saved.Save();
  for (const std::string& entry : D) AddTile(BoardTile::kDecoy, entry);
}

void LetterTiles::AddTile(int ind, const std::string& chartext) {
  platform::GameObject* copy = platform::Instantiate(tileTemplate, grid);
  if (!copy) return;
  if (auto* label = copy->GetComponentInChildren<platform::Text>(true))
    label->text = utf8::ToUpper(chartext);
  auto* tile = copy->GetComponent<BoardTile>();
  if (!tile) {
    platform::Log::Error("letter tile template without PrefabComponentTiles");
    return;
  }
  tile->wordIndex = ind;
  if (auto* button = copy->GetComponent<platform::Button>())
    button->onClick.AddListener([this, tile] { PressTile(tile); });
  if (board) board->tiles.push_back(copy);
}

void LetterTiles::PressTile(BoardTile* tile) {
  platform::PlayAnimationInChildren(tile->gameObject(), "TextTile1");
  ClickSound::Play();
  const std::string label = tile->label ? utf8::ToUpper(tile->label->text) : std::string();
  if (tile->selected) {
    if (tile->label) tile->label->color = platform::Color::Black();
    // The first equal entry, which may be another selected tile's: the text stays the same.
    if (auto it = std::find(selection.begin(), selection.end(), label); it != selection.end())
      selection.erase(it);
    if (tile->background) tile->background->color = platform::Color::White();
    tile->selected = false;
  } else {
    if (tile->label) tile->label->color = platform::Color::White();
    selection.push_back(label);
    if (tile->background)
      tile->background->color = TileColor(GameTables::tileColors[BoardController::colorIndex]);
    tile->selected = true;
  }
  if (assembledText) assembledText->text = AssembleText();
}

std::string LetterTiles::AssembleText() {
  std::string text;
  for (const std::string& slice : selection) text += slice;
  if (assembledText) assembledText->text = text;
  return text;
}
