#include "board/BoardController.h"

#include <algorithm>
#include <set>
#include <string>

#include "ads/AdsManager.h"
#include "board/BoardTile.h"
#include "board/HintSeries.h"
#include "board/LetterFlights.h"
#include "board/LetterTiles.h"
#include "board/PurchaseSignals.h"
#include "board/WordLengthTiles.h"
#include "level-content/WordList.h"
#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/GameScene.h"
#include "menus/LevelSelection.h"
#include "menus/StartScreenSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Utf8.h"
#include "platform/core/Wiring.h"
#include "platform/io/Resources.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Confetti.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Layout.h"
#include "saved-state/SaveFile.h"
#include "windows/BoardWindows.h"
#include "windows/FeedbackSounds.h"
#include "windows/LevelCompleteSound.h"

namespace {
int RandomColour() {
  return platform::Random::Range(0, static_cast<int>(GameTables::tileColors.size()));
}
}  // namespace

void BoardController::Start() {
  hints = GetComponent<HintSeries>();
  levelCompleteSound = GetComponent<LevelCompleteSound>();
  letterTiles = GetComponent<LetterTiles>();
  wordLengthTiles = GetComponent<WordLengthTiles>();
  windows = GetComponent<BoardWindows>();
  wired_ = wiring_.Check(*this, "BoardController",
                         {{"LetterTiles", letterTiles},
                          {"WordLengthTiles", wordLengthTiles},
                          {"the hints", hints},
                          {"BoardWindows", windows},
                          {"LevelCompleteSound", levelCompleteSound},
                          {"inputBlocker", inputBlocker},
                          {"photo", photo},
                          {"photoBackdrop", photoBackdrop},
                          {"progressText", progressText},
                          {"levelTitle", levelTitle},
                          {"coinsText", coinsText},
                          {"pleaseWait", pleaseWait},
                          {"letterGrid", letterGrid},
                          {"noWordsPanel", noWordsPanel}}) &&
           letterTiles->wired() && wordLengthTiles->wired();
  if (!wired_) return;
  BuildBoard();
  if (!built_) return;
  ShowPhoto();
  const int lang = SaveRecord::LanguageSlot(Languages::current);
  if (LevelSelection::level == 0 && save.wordSet[lang] == 0)
    windows->Open(windows->rulesWindow, "reglamentwindow_anim");
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowBanner();
  platform::Log::Info("level - " + std::to_string(letterTiles->words.size()));
}

void BoardController::BuildBoard() {
  built_ = false;
  const int lang = SaveRecord::LanguageSlot(Languages::current);
  save.Load();
  solvedCount = lang >= 0 ? static_cast<int>(save.solvedWords[lang].size()) : 0;
  tiles.clear();
  colorIndex = RandomColour();
  letterTiles->CreateTiles();
  if (!letterTiles->wordListUsable || lang < 0) {
    // Nothing half-built: no tiles, nothing written; the player gets the way back.
    for (platform::GameObject* tile : tiles) platform::Destroy(tile);
    tiles.clear();
    letterTiles->words.clear();
    platform::Log::Error("board not built: no usable word list at \"" + letterTiles->wordListPath +
                         "\"");
    noWordsPanel->SetActive(true);
    return;
  }
  wordLengthTiles->CreateTiles();
  const int words = static_cast<int>(letterTiles->words.size());
  for (std::int32_t w : save.solvedWords[lang]) {
    if (w < 0 || w >= words) continue;  // not a word of this list: a damaged or foreign record
    // Its letter tiles are gone; its slot stays, spelling the word, with the solved mark.
    for (platform::GameObject* tile : tiles) {
      auto* p = tile->GetComponent<BoardTile>();
      if (!p || p->wordIndex != w) continue;
      if (p->kind == "image")
        p->ShowSolved();
      else
        tile->SetActive(false);
    }
    letterTiles->words[w] = kSolvedMarker;
  }
  for (int w = 0; w < words; ++w) wordLengthTiles->ShowSlot(w, false);
  // Counted from the list itself, so that entries the loop above ignored count for nothing.
  solvedCount = SolvedWordCount();
  built_ = true;
  ShuffleTiles();
  PlayTileIntro();
  ShowProgress();
  coinsText->text = save.LoadCoinsText();
  levelTitle->text = utf8::ToUpper(LevelSelection::levelCaption);
}

void BoardController::ShowPhoto() {
  const int lang = SaveRecord::LanguageSlot(Languages::current);
  const std::string path = PhotoPath(LevelSelection::level, lang >= 0 ? save.wordSet[lang] : 0);
  auto sprite = path.empty() ? nullptr : platform::Resources::LoadSprite(path);
  if (!sprite) platform::Log::Error("photo not found: " + path);
  photo->sprite = sprite;
  photoBackdrop->sprite = sprite;
}

void BoardController::ShuffleTiles() {
  platform::RandomGenerator generator = platform::ClockSeededGenerator();
  for (int position = 0; position < letterGrid->childCount(); ++position) {
    platform::GameObject* child = letterGrid->GetChild(position);
    child->SetSiblingIndex(generator.Next(0, letterGrid->childCount() - 1));
  }
}

void BoardController::PlayTileIntro() {
  for (platform::GameObject* tile : tiles)
    if (auto* p = tile->GetComponent<BoardTile>()) p->PlayClip(0);
}

void BoardController::ShowProgress() {
  const int lang = SaveRecord::LanguageSlot(Languages::current);
  if (lang < 0) return;
  const std::string of(GameTables::ofWord[lang]);
  progressText->text = std::string(GameTables::solvedLabel[lang]) + " " +
                       std::to_string(save.wordSet[lang]) + " " + of + " " +
                       std::to_string(kWordSets) + "\n" + std::to_string(solvedCount) + " " + of +
                       " " + std::to_string(letterTiles->words.size());
}

void BoardController::Update() {
  if (!wired_) return;
  if (hints->TakeCoinsSpent()) coinsText->text = save.LoadCoinsText();
  if (PurchaseSignals::lastCreditedCoins != 0) {
    save.Load();
    coinsText->text = save.LoadCoinsText();
  }
  if (PurchaseSignals::purchaseCredited) {
    windows->Open(windows->thankYouWindow, "ThankYouForBuyStart");
    PurchaseSignals::purchaseCredited = false;
  }
  for (size_t i = 0; i < letterTiles->words.size(); ++i)
    if (letterTiles->words[i] == letterTiles->assembledText->text) SolveWord(static_cast<int>(i));
  if (!wordSetDone_ && !letterTiles->rejecting() && SelectionCannotBeAWord())
    letterTiles->RejectSelection();
}

bool BoardController::SelectionCannotBeAWord() const {
  const std::string& text = letterTiles->assembledText->text;
  if (text.empty()) return false;
  int longest = 0;
  for (const std::string& word : letterTiles->words) {
    if (word == kSolvedMarker) continue;
    if (word == text) return false;
    longest = std::max(longest, utf8::CountCodePoints(word));
  }
  return longest > 0 && utf8::CountCodePoints(text) >= longest;
}

void BoardController::TakeOverPressedTiles(int word) {
  // A pressed tile of another word (or a decoy) with the same slice as an unpressed tile of
  // the solved word trades places with it in the list, word index and all: the tiles the player
  // pressed are the ones that leave, and every word keeps its slices in order.
  for (size_t i = 0; i < tiles.size(); ++i) {
    auto* pressed = tiles[i]->GetComponent<BoardTile>();
    if (!pressed || !pressed->selected || pressed->wordIndex == word || !pressed->label) continue;
    for (size_t j = 0; j < tiles.size(); ++j) {
      auto* own = tiles[j]->GetComponent<BoardTile>();
      if (!own || own->selected || own->wordIndex != word || own->kind != pressed->kind ||
          !own->label || own->label->text != pressed->label->text)
        continue;
      std::swap(tiles[i], tiles[j]);
      std::swap(pressed->wordIndex, own->wordIndex);
      break;
    }
  }
}

bool BoardController::FlyLettersToSlot(int word) {
  if (!letterFlights || word < 0 || word >= static_cast<int>(wordLengthTiles->lengthTiles.size()))
    return false;
  platform::GameObject* squares =
      wordLengthTiles->lengthTiles[static_cast<size_t>(word)]->Find("Squares");
  if (!squares) return false;
  letterFlights->fill = TileColor(GameTables::tileColors[colorIndex]);
  int square = 0, slice = 0;
  bool sent = false;
  // The word's letter tiles stand in the list in slice order; each flies to its squares.
  for (platform::GameObject* tile : tiles) {
    auto* p = tile->GetComponent<BoardTile>();
    if (!p || p->wordIndex != word || p->kind == "image" || !p->label) continue;
    const int letters = utf8::CountCodePoints(p->label->text);
    if (letters <= 0 || square + letters > squares->childCount()) break;
    platform::Rect to = squares->GetChild(square)->worldRect;
    const platform::Rect last = squares->GetChild(square + letters - 1)->worldRect;
    to.w = last.x + last.w - to.x;
    sent = letterFlights->Launch(p->label->text, tile->worldRect, to,
                                 LetterFlights::kStagger * slice) ||
           sent;
    square += letters;
    ++slice;
  }
  return sent;
}

void BoardController::SolveWord(int word) {
  const int lang = SaveRecord::LanguageSlot(Languages::current);
  TakeOverPressedTiles(word);
  // A hint's target that is not the word solved stays the target of the next hint.
  const int target =
      WordLengthTiles::chosenWord >= 0 ? WordLengthTiles::chosenWord : hints->SeriesWord();
  const bool targetSolved = target < 0 || target == word || hints->SeriesWord() == word;
  const int armed = targetSolved ? -1 : target;
  colorIndex = RandomColour();
  save.Load();
  save.AddCoins(GameTables::coinsPerWord[LevelSelection::level]);
  save.solvedWords[lang].push_back(word);
  ++solvedCount;
  ShowProgress();
  ShowInterstitialIfDue();
  SaveFile::Write(save);
  coinsText->text = save.LoadCoinsText();
  FeedbackSounds::Play(FeedbackSounds::kSolve);
  FeedbackSounds::Buzz(40);

  const bool flying = FlyLettersToSlot(word);
  for (platform::GameObject* tile : tiles) {
    auto* p = tile->GetComponent<BoardTile>();
    if (!p || p->wordIndex != word) continue;
    if (auto* button = tile->GetComponent<platform::Button>()) button->interactable = false;
    p->ShowSolved();
    if (p->kind != "image") p->PlayClip(1);  // the letter tiles leave; the slot stays
  }
  wordLengthTiles->ShowSlot(word, true, flying ? SlotEntrance::Land : SlotEntrance::Appear);
  for (platform::GameObject* tile : tiles) {
    auto* p = tile->GetComponent<BoardTile>();
    if (!p) continue;
    if (p->wordIndex != armed || armed < 0) p->ShowHinted(false);
    p->ShowSelected(false);
  }

  letterTiles->words[word] = kSolvedMarker;
  hints->SetIconColor(TileColor(GameTables::tileColors[colorIndex]));
  letterTiles->selection.clear();
  letterTiles->assembledText->text.clear();
  if (targetSolved) {
    WordLengthTiles::chosenWord = -1;
    hints->EndSeries();
  }

  save.Load();
  CheckWordSetComplete(save.wordSet[lang]);
}

void BoardController::CheckWordSetComplete(int wordSet) {
  const int lang = SaveRecord::LanguageSlot(Languages::current);
  const int words = static_cast<int>(letterTiles->words.size());
  AdsManager* ads = AdsManager::instance.get();
  // Two checks in a row: the first empties the solved list, so the second never follows it.
  if (SolvedWordCount() == words) wordSetDone_ = true;
  if (SolvedWordCount() == words && wordSet <= 3) {
    save.FinishWordSet(lang);
    if (ads) ads->HideBanner();
    inputBlocker->SetActive(true);
    StartCoroutine(DropRemainingTiles());
    StartCoroutine(LoadNextWordSet());
    pleaseWait->SetActive(true);
    platform::PlayAnimationInChildren(pleaseWait, "pleasewait_start");
    FeedbackSounds::Play(FeedbackSounds::kCelebrate);
    if (confetti) confetti->Celebrate();
  }
  if (SolvedWordCount() == words && wordSet >= 4) {
    if (save.soundOn) levelCompleteSound->Play();
    if (!save.rated) windows->Open(windows->rateWindow, "ratewindow_anim");
    const std::string of(GameTables::ofWord[lang]);
    progressText->text = std::string(GameTables::solvedLabel[lang]) + " 5 " + of + " 5\n" +
                         std::to_string(solvedCount) + " " + of + " " + std::to_string(words);
    windows->Open(windows->victoryWindow, "");
    if (confetti) confetti->Celebrate();
    save.FinishLevel(lang);
    if (ads) ads->HideBanner();
    StartCoroutine(DropRemainingTiles());
  }
}

int BoardController::SolvedWordCount() const {
  const int lang = SaveRecord::LanguageSlot(Languages::current);
  if (lang < 0 || !wired_) return 0;
  const int words = static_cast<int>(letterTiles->words.size());
  std::set<std::int32_t> solved;
  for (std::int32_t w : save.solvedWords[lang])
    if (w >= 0 && w < words) solved.insert(w);
  return static_cast<int>(solved.size());
}

bool BoardController::InterstitialDue(int words, int solved) {
  switch (words) {
    case 3:
      return solved == 2;
    case 4:
    case 5:
    case 6:
      return solved == 3;
    case 7:
    case 8:
      return solved == 3 || solved == 6;
    case 9:
      return solved == 3 || solved == 5 || solved == 8;
    default:
      return solved == 3 || solved == 6 || solved == 9 || solved == 12;
  }
}

void BoardController::ShowInterstitialIfDue() {
  if (!InterstitialDue(static_cast<int>(letterTiles->words.size()), solvedCount)) return;
  // The player sees the word leave and the coins arrive first; the board takes no press
  // meanwhile, so nothing is played under the advert.
  inputBlocker->SetActive(true);
  StartCoroutine(ShowInterstitialAfterSolve());
}

platform::Routine BoardController::ShowInterstitialAfterSolve() {
  co_await platform::Wait(kInterstitialDelay);
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInterstitial();
  if (!wordSetDone_) inputBlocker->SetActive(false);
}

platform::Routine BoardController::DropRemainingTiles() {
  co_await platform::Wait(1.0);
  for (int position = 0; position < letterGrid->childCount(); ++position) {
    platform::GameObject* child = letterGrid->GetChild(position);
    if (child->activeInHierarchy()) platform::PlayAnimationInChildren(child, "TextTile4");
  }
}

platform::Routine BoardController::LoadNextWordSet() {
  co_await platform::Wait(2.0);
  LoadGameScene(GameScene::Board);
}
