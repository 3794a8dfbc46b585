/*
 * Turns the word list into pressable letter tiles and tracks which are selected. Start must come
 * first, because AddTile makes nothing until the wiring check has passed. CreateTiles then reads
 * the list, cuts every word, which also fills slicePool, and only after that adds decoys from the
 * pool or the saved record. Presses edit the selection and reassemble the text; a rejected
 * selection stays visible for a short shake before it clears.
 */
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
#include "platform/ui/Accessibility.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Controls.h"
#include "saved-state/SaveRecord.h"
#include "windows/ClickSound.h"
#include "windows/FeedbackSounds.h"

void LetterTiles::Start() {
  board = GetComponent<BoardController>();
  // Swapped before the wiring check, so that the check covers the template actually used.
  if (StartScreenSettings::tileSize == 1) tileTemplate = bigTileTemplate;
  wired_ = wiring_.Check(*this, "LetterTiles",
                         {{"BoardController", board},
                          {"grid", grid},
                          {"assembledText", assembledText},
                          {"tileTemplate", tileTemplate ? &tileTemplate : nullptr}});
}

void LetterTiles::Update() {
  if (clearButton) clearButton->interactable = !selection.empty();
}

void LetterTiles::ReadWordList() {
  SaveRecord saved;
  saved.Load();
  const int lang = SaveRecord::LanguageSlot(Languages::current);
  // A language without a slot gives a negative index and falls back to word set 0.
  const int s = lang >= 0 ? saved.wordSet[lang] : 0;
  wordListPath = WordListPath(LevelSelection::level, s, Languages::current);
  auto list = LoadWordList(LevelSelection::level, s, Languages::current);
  // Cleared before the first early return, so that a list that fails to load or is too long leaves
  // no usable flag from an earlier read.
  wordListUsable = false;
  if (!list) return;  // logged with its path by the reader
  words = list->words;
  // The record keeps word indexes 0..8 only: a tenth word could never count as solved.
  if (words.size() > static_cast<std::size_t>(SaveRecord::kMaxWords)) {
    platform::Log::Error("word list has " + std::to_string(words.size()) + " words, at most " +
                         std::to_string(SaveRecord::kMaxWords) + ": " + wordListPath);
    words.clear();
    return;
  }
  // Spaces count towards totalLetters but do not make a list usable: a list holding only blanks is
  // refused.
  bool letters = false;
  for (const std::string& word : words) {
    totalLetters += utf8::CountCodePoints(word);
    for (char32_t c : utf8::Decode(word)) letters = letters || !utf8::IsWhiteSpace(c);
  }
  wordListUsable = letters;
  if (!wordListUsable) platform::Log::Error("word list has no letters: " + wordListPath);
}

// Meant to run once per component, since totalLetters and slicePool are added to and never reset
// here.
void LetterTiles::CreateTiles() {
  ReadWordList();
  if (!wordListUsable) return;
  const int count = static_cast<int>(words.size());
  // The total decides for the whole set, so single letters and pairs are not mixed by word: 25
  // letters make 25 one-letter tiles, while 26 switch every word to pairs.
  if (totalLetters <= 25) {
    for (int w = 0; w < count; ++w) CutWord(words[w], w, true);
    AddDecoys({3, 4, 5});
  } else {
    for (int w = 0; w < count; ++w) CutWord(words[w], w, false);
    AddDecoys({5, 6, 7, 8, 9, 10});
  }
}

// In pairs an odd word ends in a single letter: HOUSE becomes HO, US, E. Repeated slices enter the
// pool each time they occur, so they are drawn as decoys more often.
std::vector<std::string> LetterTiles::CutWord(const std::string& word, int wordIndex,
                                              bool singleLetters) {
  // Characters, not bytes: a Cyrillic or accented letter is one character of several bytes.
  const std::vector<std::string> chars = utf8::SplitCodePoints(word);
  std::vector<std::string> slices;
  const size_t step = singleLetters ? 1 : 2;
  for (size_t at = 0; at < chars.size(); at += step) {
    std::string slice = chars[at];
    if (!singleLetters && at + 1 < chars.size()) slice += chars[at + 1];
    slices.push_back(slice);
  }
  for (const std::string& slice : slices) {
    AddTile(wordIndex, slice);
    slicePool.push_back(slice);
  }
  return slices;
}

void LetterTiles::AddDecoys(const std::vector<int>& decoyCounts) {
  SaveRecord saved;
  saved.Load();
  const int lang = SaveRecord::LanguageSlot(Languages::current);
  if (lang < 0 || decoyCounts.empty()) return;
  // A reference into the loaded record: slices pushed to it below are what Save writes, and the
  // next visit takes the branch that reuses them.
  std::vector<std::string>& decoys = saved.decoys[lang];
  if (!decoys.empty()) {
    for (const std::string& entry : decoys) AddTile(BoardTile::kDecoy, entry);
    return;
  }
  if (slicePool.empty()) {
    // Nothing to copy: no decoys, and the record stays as it was.
    platform::Log::Error("no slices to draw decoys from");
    return;
  }
  // A count is drawn before every decoy, and the drawing stops at the first count already
  // reached: more decoys are rarer.
  const int counts = static_cast<int>(decoyCounts.size());
  const int pool = static_cast<int>(slicePool.size());
  // With 3, 4, 5 the first three draws cannot stop the loop. At three decoys a drawn 3 ends it, at
  // four a 3 or 4 does, and at five any count does, so the result lies between 3 and 5. The
  // largest count is the upper limit, which guarantees an end.
  for (int drawn = 0;;) {
    const int count = platform::Random::Range(0, counts);
    if (drawn >= decoyCounts[count]) break;
    decoys.push_back(slicePool[platform::Random::Range(0, pool)]);
    ++drawn;
  }
  saved.Save();
  for (const std::string& entry : decoys) AddTile(BoardTile::kDecoy, entry);
}

void LetterTiles::AddTile(int wordIndex, const std::string& slice) {
  if (!wired_) return;
  platform::GameObject* copy = platform::Instantiate(tileTemplate, grid);
  if (!copy) return;
  if (auto* label = copy->GetComponentInChildren<platform::Text>(true))
    label->text = utf8::ToUpper(slice);
  auto* tile = copy->GetComponent<BoardTile>();
  if (!tile) {
    platform::Log::Error("letter tile template without BoardTile");
    return;
  }
  tile->wordIndex = wordIndex;
  if (auto* button = copy->GetComponent<platform::Button>())
    button->onClick.AddListener([this, tile] { PressTile(tile); });
  // Registered only once a BoardTile is found; ClearSelection walks this list to find the selected
  // tiles.
  board->tiles.push_back(copy);
}

void LetterTiles::PressTile(BoardTile* tile) {
  // Clearing first also deselects the pressed tile if it was part of the rejected selection, so
  // the press below selects it afresh as the first slice instead of removing it.
  if (rejecting_) ClearSelection();
  platform::PlayAnimationInChildren(tile->gameObject(), "TextTile1");
  ClickSound::Play();
  const std::string label = tile->label ? utf8::ToUpper(tile->label->text) : std::string();
  if (tile->selected) {
    // The first equal entry, which may be another selected tile's: the text stays the same.
    if (auto it = std::find(selection.begin(), selection.end(), label); it != selection.end())
      selection.erase(it);
    tile->ShowSelected(false);
  } else {
    selection.push_back(label);
    tile->ShowSelected(true, TileColor(GameTables::tileColors[BoardController::colorIndex]));
  }
  AssembleText();
}

void LetterTiles::ClearSelection() {
  // Reset ahead of the wiring test; it also makes a waiting ClearAfterShake do nothing.
  rejecting_ = false;
  if (!wired_) return;
  for (platform::GameObject* object : board->tiles) {
    auto* tile = object->GetComponent<BoardTile>();
    if (!tile || !tile->selected) continue;
    if (tile->label) tile->label->color = platform::Color::Black();
    if (tile->background) tile->background->color = platform::Color::White();
    tile->selected = false;
  }
  selection.clear();
  AssembleText();
}

void LetterTiles::RejectSelection() {
  if (rejecting_ || selection.empty()) return;
  FeedbackSounds::Play(FeedbackSounds::kError);
  // Without a shake there is nothing to wait for, so the selection clears at once.
  if (platform::Accessibility().reducedMotion || !field) {
    ClearSelection();
    return;
  }
  rejecting_ = true;
  platform::PlayAnimationInChildren(field, kWrongWordClip);
  // The number ties the routine to its own shake. If shake 1 is cut short by a press and shake 2
  // starts before the 0.4 seconds are over, routine 1 wakes with rejecting_ true, but 1 differs
  // from 2 and the newer selection stays until routine 2 clears it.
  StartCoroutine(ClearAfterShake(++rejections_));
}

platform::Routine LetterTiles::ClearAfterShake(int rejection) {
  co_await platform::Wait(kWrongWordSeconds);
  // A press during the shake has cleared this selection already.
  if (rejecting_ && rejection == rejections_) ClearSelection();
}

// Joins slices in the order of selection, so HO, US, E gives HOUSE; an empty selection blanks the
// text. The joined string is returned even when the wiring check failed and no text is shown.
std::string LetterTiles::AssembleText() {
  std::string text;
  for (const std::string& slice : selection) text += slice;
  if (wired_) assembledText->text = text;
  return text;
}
