/*
 * Builds the letter tiles of a word set and turns presses on them into the player's text.
 * TEXTCreator reads the words through ReadText, cuts each with Preslice and lets FalseText add
 * decoys. Preslice has to run first, since it fills falseNames, the pool that new decoys are drawn
 * from. TileInstantiate makes each tile and ties its button to PressTile, which keeps the
 * selection in Tpreslice and the shown field in step with it.
 */
#include "level-content/CreateTextTile.h"

#include <algorithm>

#include "board/MAINCreatorTiles.h"
#include "level-content/PrefabComponentTiles.h"
#include "level-content/Utf8.h"
#include "level-content/WordList.h"
#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"
#include "menus/LevelBulding.h"
#include "menus/PlayScene.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Controls.h"
#include "saved-state/SaveValue.h"
#include "windows/Click.h"

void CreateTextTile::Start() {
  creatorTiles = GetComponent<MAINCreatorTiles>();
  // Replaces the template itself, so TileInstantiate needs no case for the size; it has to happen
  // before any tile is made.
  if (PlayScene::sizeTiles == 1) TileText = TileTextBIG;
}

void CreateTextTile::ReadText() {
  SaveValue saved;
  saved.LoadSave();
  const int k = SaveValue::LanguageSlot(LangList::translate);
  // A language without a save slot reads word set 0.
  const int s = k >= 0 ? saved.nextWords[k] : 0;
  wordListPath = WordListPath(LevelBulding::indexT, s, LangList::translate);
  auto list = LoadWordList(LevelBulding::indexT, s, LangList::translate);
  // Cleared before the early return, so a failed read cannot leave an earlier true behind.
  wordListUsable = false;
  if (!list) return;  // logged with its path by the reader
  Lname = list->words;
  bool letters = false;
  for (const std::string& word : Lname) {
    smalLenghtwords += utf8::CountCodePoints(word);
    // One character other than white space in any word is enough. A list of just "," gives two
    // empty words and is refused.
    for (char32_t c : utf8::Decode(word)) letters = letters || !utf8::IsWhiteSpace(c);
  }
  wordListUsable = letters;
  if (!wordListUsable) platform::Log::Error("word list has no letters: " + wordListPath);
}

void CreateTextTile::TEXTCreator() {
  ReadText();
  if (!wordListUsable) return;
  const int words = static_cast<int>(Lname.size());
  // Up to 25 characters in all are cut into single letters with 3 to 5 decoys; from 26 on they are
  // cut into pairs with 5 to 10.
  if (smalLenghtwords <= 25) {
    for (int b = 0; b < words; ++b) Preslice(Lname[b], b, true);
    FalseText({3, 4, 5});
  } else {
    for (int b = 0; b < words; ++b) Preslice(Lname[b], b, false);
    FalseText({5, 6, 7, 8, 9, 10});
  }
}

std::vector<std::string> CreateTextTile::Preslice(const std::string& str, int startindex,
                                                  bool oneslice) {
  // Characters, not bytes: a Cyrillic or accented letter is one character of several bytes.
  const std::vector<std::string> chars = utf8::SplitCodePoints(str);
  std::vector<std::string> slices;
  const size_t step = oneslice ? 1 : 2;
  // In pairs, "HOUSE" gives "HO", "US" and "E": an odd last letter stands alone.
  for (size_t at = 0; at < chars.size(); at += step) {
    std::string slice = chars[at];
    if (!oneslice && at + 1 < chars.size()) slice += chars[at + 1];
    slices.push_back(slice);
  }
  for (const std::string& slice : slices) {
    TileInstantiate(startindex, slice);
    falseNames.push_back(slice);
  }
  return slices;
}

void CreateTextTile::FalseText(const std::vector<int>& bigIndex) {
  SaveValue saved;
  saved.LoadSave();
  const int k = SaveValue::LanguageSlot(LangList::translate);
  if (k < 0 || bigIndex.empty()) return;
  // A reference into saved, so the entries pushed below are what ValueSave writes.
  std::vector<std::string>& D = saved.falseName[k];
  // Decoys already on record are used again instead of drawing new ones.
  if (!D.empty()) {
    for (const std::string& entry : D) TileInstantiate(PrefabComponentTiles::kDecoy, entry);
    return;
  }
  if (falseNames.empty()) {
    // Nothing to copy: no decoys, and the record stays as it was.
    platform::Log::Error("no slices to draw decoys from");
    return;
  }
  const int counts = static_cast<int>(bigIndex.size());
  const int pool = static_cast<int>(falseNames.size());
  // The limit is drawn anew on each round. With {3, 4, 5} no limit stops the loop before three
  // decoys, at three only a drawn 3 does, at four a 3 or a 4, and at five every draw does. The
  // same slice may be drawn twice.
  for (int i = 0;;) {
    const int p = platform::Random::Range(0, counts);
    if (i >= bigIndex[p]) break;
    const int q = platform::Random::Range(0, pool);
    D.push_back(falseNames[q]);
    ++i;
  }
  saved.ValueSave();
  for (const std::string& entry : D) TileInstantiate(PrefabComponentTiles::kDecoy, entry);
}

void CreateTextTile::TileInstantiate(int ind, const std::string& chartext) {
  platform::GameObject* copy = platform::Instantiate(TileText, ParentTextTransform);
  if (!copy) return;
  // Upper case is applied to the label only; falseNames and the saved decoys keep the case of the
  // word list.
  if (auto* label = copy->GetComponentInChildren<platform::Text>(true))
    label->text = utf8::ToUpper(chartext);
  auto* tile = copy->GetComponent<PrefabComponentTiles>();
  if (!tile) {
    platform::Log::Error("letter tile template without PrefabComponentTiles");
    return;
  }
  tile->indexbutton = ind;
  // The handler holds plain pointers, so this component and the tile must outlive the button's
  // presses.
  if (auto* button = copy->GetComponent<platform::Button>())
    button->onClick.AddListener([this, tile] { PressTile(tile); });
  if (creatorTiles) creatorTiles->TilesContainer.push_back(copy);
}

void CreateTextTile::PressTile(PrefabComponentTiles* tile) {
  platform::PlayAnimationInChildren(tile->gameObject(), "TextTile1");
  Click::ClickSou();
  const std::string label = tile->tileText ? utf8::ToUpper(tile->tileText->text) : std::string();
  // clickButton is true while the tile is selected, so this branch takes the tile back.
  if (tile->clickButton) {
    if (tile->tileText) tile->tileText->color = platform::Color::Black();
    // The first equal entry, which may be another selected tile's: the text stays the same.
    if (auto it = std::find(Tpreslice.begin(), Tpreslice.end(), label); it != Tpreslice.end())
      Tpreslice.erase(it);
    if (tile->image) tile->image->color = platform::Color::White();
    tile->clickButton = false;
  } else {
    if (tile->tileText) tile->tileText->color = platform::Color::White();
    Tpreslice.push_back(label);
    if (tile->image)
      tile->image->color = TileColor(TranslateVariableText::color[MAINCreatorTiles::colorIndex]);
    tile->clickButton = true;
  }
  if (field) field->text = Fieldtext();
}

std::string CreateTextTile::Fieldtext() {
  std::string text;
  // Slices join in the order they were pressed: "HO", "US", "E" read "HOUSE".
  for (const std::string& slice : Tpreslice) text += slice;
  if (field) field->text = text;
  return text;
}
