/*
 * Builds a slot for each word and keeps it in step with the save record. CreateTiles needs the
 * wiring from Start and the words already in letterTiles; it prepares slotWords and shownLetters_,
 * then AddTile makes the squares with their clips and hides the letters. ShowSlot reloads the
 * record, asks KnownLetters how much of the word is known and reveals that many squares from the
 * first on. PressTile changes the hint target, not the letters. One word index addresses the
 * slots, the lists and the record, so tiles have to be added in word order.
 */
#include "board/WordLengthTiles.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "board/BoardController.h"
#include "board/BoardTile.h"
#include "board/HintSeries.h"
#include "board/LetterFlights.h"
#include "board/LetterTiles.h"
#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/StartScreenSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Controls.h"
#include "windows/ClickSound.h"

void WordLengthTiles::Start() {
  board = GetComponent<BoardController>();
  letterTiles = GetComponent<LetterTiles>();
  hints = GetComponent<HintSeries>();
  // Swapped before the check below, so that the template tested is the one that will be copied.
  if (StartScreenSettings::tileSize == 1) tileTemplate = bigTileTemplate;
  // A Prefab is not a pointer, so an empty one is passed as null, like a missing component.
  // squareTemplate is not listed: without it AddTile makes tiles that have no squares.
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
  // Both per-word lists are ready before the first tile, because AddTile takes each square's
  // letter from slotWords.
  slotWords.clear();
  for (const std::string& word : letterTiles->words) slotWords.push_back(utf8::ToUpper(word));
  shownLetters_.assign(slotWords.size(), 0);
  for (int word = 0; word < words; ++word) AddTile(word);
}

void WordLengthTiles::AddTile(int word) {
  if (!wired_) return;
  platform::GameObject* copy = platform::Instantiate(tileTemplate, row);
  if (!copy) return;
  platform::GameObject* count = copy->Find("ImageInside/countWords");
  auto* countText = count ? count->GetComponent<platform::Text>() : nullptr;
  // Counts code points, not bytes: кот takes six bytes in UTF-8 but gives 3.
  if (countText && word >= 0 && word < static_cast<int>(letterTiles->words.size()))
    countText->text = std::to_string(utf8::CountCodePoints(letterTiles->words[word]));
  auto* tile = copy->GetComponent<BoardTile>();
  if (!tile) {
    platform::Log::Error("word-length tile template without BoardTile");
    return;
  }
  tile->wordIndex = word;
  // One square per letter, each with its letter hidden until it is known.
  if (platform::GameObject* squares = copy->Find("Squares");
      squares && squareTemplate && word >= 0 && word < static_cast<int>(slotWords.size())) {
    int index = 0;
    for (const std::string& letter : utf8::SplitCodePoints(slotWords[word])) {
      platform::GameObject* square = platform::Instantiate(squareTemplate, squares);
      if (!square) break;
      // Each square pops in a little after the one before it.
      const float delay = 0.035f * static_cast<float>(index++);
      using platform::Tween;
      auto* clips = square->AddComponent<platform::Animation>();
      // The first tween holds the square invisible through its delay, so that it does not show
      // before its turn; the second fades it in.
      std::vector<Tween> appears{Tween::Alpha(0, delay, 0, 0), Tween::Alpha(delay, 0.12f, 0, 1)};
      // Reduced motion keeps the fades and drops the scaling, here and in the two clips below.
      if (!platform::Accessibility().reducedMotion) {
        appears.push_back(Tween::Scale(0, delay, 0.4f, 0.4f));
        appears.push_back(Tween::Scale(delay, 0.24f, 0.4f, 1, platform::Ease::OutBack));
      }
      clips->AddClip(platform::AnimationClip::Make(kLetterAppears, appears));
      // Hidden until its flying letter arrives, then a little bump. Slices of two letters fly
      // together.
      const int slice = (index - 1) / (letterTiles && letterTiles->totalLetters > 25 ? 2 : 1);
      const float lands =
          static_cast<float>(LetterFlights::kSeconds + LetterFlights::kStagger * slice);
      std::vector<Tween> landing{Tween::Alpha(0, lands, 0, 0), Tween::Alpha(lands, 0.04f, 0, 1)};
      if (!platform::Accessibility().reducedMotion)
        landing.push_back(Tween::Scale(lands, 0.12f, 1.2f, 1, platform::Ease::OutQuad));
      clips->AddClip(platform::AnimationClip::Make(kLetterLands, landing));
      // Bought with a hint: it appears and flashes in the highlight colour, then settles.
      std::vector<Tween> bought{Tween::Alpha(0, delay, 0, 0), Tween::Alpha(delay, 0.12f, 0, 1),
                                Tween::Tint(delay, 0.3f, look.bought, look.hinted)};
      if (!platform::Accessibility().reducedMotion)
        bought.push_back(Tween::Scale(delay, 0.28f, 1.35f, 1, platform::Ease::OutBack));
      clips->AddClip(platform::AnimationClip::Make(kLetterBought, bought));
      if (auto* image = square->GetComponent<platform::Image>()) image->color = look.empty;
      if (platform::GameObject* edge = square->Find("Edge"))
        if (auto* image = edge->GetComponent<platform::Image>()) image->color = look.emptyEdge;
      if (platform::GameObject* text = square->Find("Letter")) {
        if (auto* label = text->GetComponent<platform::Text>()) label->text = letter;
        // ShowSlot switches this object on, and SlotText reads the same switch to tell known
        // letters from hidden ones.
        text->SetActive(false);
      }
    }
  }
  if (auto* button = copy->GetComponent<platform::Button>())
    button->onClick.AddListener([this, word, copy] { PressTile(word, copy); });
  // Listed twice for two uses: PressTile clears hint marks across all of board->tiles, while
  // ShowSlot finds a word's slot by its position in lengthTiles.
  board->tiles.push_back(copy);
  lengthTiles.push_back(copy);
}

void WordLengthTiles::PressTile(int word, platform::GameObject* tileObject) {
  platform::PlayAnimationInChildren(tileObject, "ImageTile1");
  ClickSound::Play();
  chosenWord = word;
  save.Load();
  // Done before the replay below, so that ending the old series cannot cut off the new one.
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

// Works on save as last loaded, so a caller that needs the current record loads it first, as
// ShowSlot does. The solved list is tested first, so a word that is both solved and revealed
// counts as solved. A word that is just revealed has all its letters but keeps the hint colours.
WordLengthTiles::Known WordLengthTiles::KnownLetters(int word) const {
  Known known;
  const int lang = SaveRecord::LanguageSlot(Languages::current);
  if (lang < 0 || word < 0 || word >= static_cast<int>(slotWords.size())) return known;
  const int length = static_cast<int>(utf8::CountCodePoints(slotWords[word]));
  const auto has = [word](const std::vector<std::int32_t>& list) {
    return std::find(list.begin(), list.end(), word) != list.end();
  };
  if (has(save.solvedWords[lang])) return {length, true};
  if (has(save.revealedWords[lang])) return {length, false};
  // Small hints: the record keeps, per word, the last slice bought; slices are of one letter,
  // or of two when the words together have more than 25 letters.
  const int step = letterTiles && letterTiles->totalLetters > 25 ? 2 : 1;
  const auto& hinted = save.smallHintWords[lang];
  const auto& reach = save.smallHintReach[lang];
  // The two lists are read position by position, and a surplus in the longer one is ignored. A
  // word listed more than once keeps its furthest reach.
  for (size_t p = 0; p < hinted.size() && p < reach.size(); ++p)
    if (hinted[p] == word) {
      // Reach counts from 0. A 7-letter word in slices of 2 has 4 slices, the last one short:
      // reach 1 gives 2 slices and 4 letters, and reach 3 gives 4 slices, whose 8 letters are
      // capped at 7. A negative reach gives none.
      const int slices = (length + step - 1) / step;
      // Widened first: a damaged record may hold the largest reach there is.
      const int bought = static_cast<int>(
          std::clamp<std::int64_t>(std::int64_t{reach[p]} + 1, 0, std::int64_t{slices}));
      known.letters = std::max(known.letters, std::min(length, bought * step));
    }
  return known;
}

void WordLengthTiles::ShowSlot(int word, bool animate, SlotEntrance entrance) {
  if (!wired_ || word < 0 || word >= static_cast<int>(lengthTiles.size())) return;
  save.Load();
  const Known known = KnownLetters(word);
  platform::GameObject* squares = lengthTiles[static_cast<size_t>(word)]->Find("Squares");
  if (!squares) return;
  // The count left by the previous call. If it was 2 and 4 letters are known now, the third and
  // fourth squares play their clip; a solved word plays all of them.
  const int before = shownLetters_[static_cast<size_t>(word)];
  for (int i = 0; i < squares->childCount(); ++i) {
    platform::GameObject* square = squares->GetChild(i);
    const bool shown = i < known.letters;
    auto* image = square->GetComponent<platform::Image>();
    if (image) image->color = !shown ? look.empty : known.solved ? look.solved : look.hinted;
    if (platform::GameObject* edge = square->Find("Edge")) edge->SetActive(!shown);
    platform::GameObject* letter = square->Find("Letter");
    if (!letter) continue;
    letter->SetActive(shown);
    if (auto* label = letter->GetComponent<platform::Text>())
      label->color = known.solved ? look.solvedInk : look.hintedInk;
    // Letters new to the slot (or all of a word just solved) appear one after another.
    if (animate && shown && (i >= before || known.solved))
      if (auto* clip = square->GetComponent<platform::Animation>()) {
        // The bought clip tints towards look.hinted, which would go against the solved colour set
        // above, so a solved word gets the plain clip instead.
        const bool bought = entrance == SlotEntrance::Bought && !known.solved;
        clip->Play(entrance == SlotEntrance::Land ? kLetterLands
                   : bought                       ? kLetterBought
                                                  : kLetterAppears);
      }
  }
  // Stored even without animation, so that the next call treats these letters as already shown.
  shownLetters_[static_cast<size_t>(word)] = known.letters;
}

std::string WordLengthTiles::SlotText(int word) const {
  std::string text;
  if (word < 0 || word >= static_cast<int>(lengthTiles.size())) return text;
  platform::GameObject* squares = lengthTiles[static_cast<size_t>(word)]->Find("Squares");
  for (int i = 0; squares && i < squares->childCount(); ++i) {
    platform::GameObject* letter = squares->GetChild(i)->Find("Letter");
    auto* label = letter ? letter->GetComponent<platform::Text>() : nullptr;
    // With just the first of three letters known, КОТ reads К__. A square without its text object
    // also gives an underscore.
    text += letter && letter->activeSelf() && label ? label->text : std::string("_");
  }
  return text;
}

// A solved word counts once ShowSlot has shown letters in its slot, so the number follows what the
// slots display and does not run ahead of them.
int WordLengthTiles::SolvedCount() const {
  int solved = 0;
  for (int w = 0; w < static_cast<int>(slotWords.size()); ++w)
    if (shownLetters_[static_cast<size_t>(w)] > 0 && KnownLetters(w).solved) ++solved;
  return solved;
}
