/*
 * Turns the save record into the board's state and writes each solve back to it. StartCreate has
 * to fill createText->Lname first: Update compares the field with that list, SolveWord retires an
 * entry, and CompleteWordSet compares the record with the list's length to end the set or the
 * level. Record, tiles and list share one word index, so solved entries are overwritten rather
 * than removed. AC is the running solved count that the progress text and the ad timing read,
 * while completion is counted from the record itself.
 */
#include "board/MAINCreatorTiles.h"

#include <set>
#include <string>

#include "ads/AdsManager.h"
#include "board/CreateImageTile.h"
#include "hints-coins/GetHints.h"
#include "hints-coins/Purchaser.h"
#include "level-content/CreateTextTile.h"
#include "level-content/PrefabComponentTiles.h"
#include "level-content/Utf8.h"
#include "level-content/WordList.h"
#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"
#include "menus/LevelBulding.h"
#include "menus/PlayScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/Resources.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Layout.h"
#include "saved-state/SavesXMLLogic.h"
#include "windows/SoundClass.h"
#include "windows/WindowsPrefab.h"

using TVT = TranslateVariableText;

namespace {
int RandomColour() {
  return platform::Random::Range(0, static_cast<int>(TVT::color.size()));
}
}  // namespace

void MAINCreatorTiles::Start() {
  get = GetComponent<GetHints>();
  sou = GetComponent<SoundClass>();
  createText = GetComponent<CreateTextTile>();
  createImage = GetComponent<CreateImageTile>();
  windowsPrefab = GetComponent<WindowsPrefab>();
  StartCreate();
  // Without a board no photo, window or banner follows. A built board also means the language slot
  // is not negative, so k can index the record below.
  if (!built_) return;
  SchooseSprite();
  const int k = SaveValue::LanguageSlot(LangList::translate);
  if (LevelBulding::indexT == 0 && newsaves.nextWords[k] == 0 && windowsPrefab)
    windowsPrefab->ShowWindow(windowsPrefab->reglamentwindow, "reglamentwindow_anim");
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowBanner();
  platform::Log::Info("level - " + std::to_string(createText->Lname.size()));
}

void MAINCreatorTiles::StartCreate() {
  built_ = false;
  const bool big = PlayScene::sizeTiles == 1;
  if (auto* grid =
          scroll ? scroll->GetComponentInChildren<platform::GridLayoutGroup>(true) : nullptr) {
    grid->cellSize = big ? platform::Vec2{240, 240} : platform::Vec2{160, 160};
    grid->constraintCount = big ? 4 : 6;
  }
  const int k = SaveValue::LanguageSlot(LangList::translate);
  newsaves.LoadSave();
  // Provisional, and guarded because the slot can still be negative here; SolvedWordCount replaces
  // it once the list is known.
  AC = k >= 0 ? static_cast<int>(newsaves.indexSolvedWords[k].size()) : 0;
  TilesContainer.clear();
  colorIndex = RandomColour();
  if (!createText || !createImage) {
    platform::Log::Error("board: CreateTextTile and CreateImageTile belong on the board object");
    return;
  }
  createText->TEXTCreator();
  if (!createText->wordListUsable || k < 0) {
    // Nothing half-built: no tiles, nothing written; the player gets the way back.
    for (platform::GameObject* tile : TilesContainer) platform::Destroy(tile);
    TilesContainer.clear();
    // An empty list leaves Update's matching loop nothing to walk, so an unbuilt board cannot
    // solve a word.
    createText->Lname.clear();
    platform::Log::Error("board not built: no usable word list at \"" + createText->wordListPath +
                         "\"");
    if (noWordsPanel) noWordsPanel->SetActive(true);
    return;
  }
  createImage->IMAGECreator();
  const int words = static_cast<int>(createText->Lname.size());
  for (std::int32_t w : newsaves.indexSolvedWords[k]) {
    if (w < 0 || w >= words) continue;  // not a word of this list: a damaged or foreign record
    // Hidden rather than destroyed: the tile stays in TilesContainer, and EndFalseBlockAnim later
    // skips it as inactive.
    for (platform::GameObject* tile : TilesContainer)
      if (auto* p = tile->GetComponent<PrefabComponentTiles>(); p && p->indexbutton == w)
        tile->SetActive(false);
    createText->Lname[w] = kSolvedMarker;
  }
  // Counted from the list itself, so that entries the loop above ignored count for nothing.
  AC = SolvedWordCount();
  built_ = true;
  ContentShuffle();
  StartAnimationTile();
  // Prints AC and the list's length, so it has to follow both the loading and the count above.
  LINEProgress();
  if (CoinsCount) CoinsCount->text = newsaves.LoadSaveCoins();
  if (LevelName) LevelName->text = utf8::ToUpper(LevelBulding::translateTextLevel);
}

void MAINCreatorTiles::SchooseSprite() {
  const int k = SaveValue::LanguageSlot(LangList::translate);
  const std::string path = PhotoPath(LevelBulding::indexT, k >= 0 ? newsaves.nextWords[k] : 0);
  // An empty path and a failed load end alike: the error is logged and the image gets a null
  // sprite.
  auto sprite = path.empty() ? nullptr : platform::Resources::LoadSprite(path);
  if (!sprite) platform::Log::Error("photo not found: " + path);
  if (HeadOneImage) HeadOneImage->sprite = sprite;
}

void MAINCreatorTiles::ContentShuffle() {
  if (!scroll) return;
  platform::RandomGenerator generator = platform::ClockSeededGenerator();
  for (int position = 0; position < scroll->childCount(); ++position) {
    platform::GameObject* child = scroll->GetChild(position);
    child->SetSiblingIndex(generator.Next(0, scroll->childCount() - 1));
  }
}

void MAINCreatorTiles::StartAnimationTile() {
  for (platform::GameObject* tile : TilesContainer)
    if (auto* p = tile->GetComponent<PrefabComponentTiles>()) p->PlayListed(0);
}

void MAINCreatorTiles::LINEProgress() {
  const int k = SaveValue::LanguageSlot(LangList::translate);
  if (!lineProgress || k < 0) return;
  const std::string of(TVT::m_of[k]);
  // With nextWords at 2 and 3 of 7 words solved, the first line ends in 2 of 5 and the second
  // reads 3 of 7, using the language's own word from m_of.
  lineProgress->text = std::string(TVT::solve[k]) + " " + std::to_string(newsaves.nextWords[k]) +
                       " " + of + " " + std::to_string(kWordSets) + "\n" + std::to_string(AC) +
                       " " + of + " " + std::to_string(createText ? createText->Lname.size() : 0);
}

void MAINCreatorTiles::Update() {
  // The flag is lowered after one refresh, so this branch rests until it is raised again.
  if (get && get->buyHint) {
    if (CoinsCount) CoinsCount->text = newsaves.LoadSaveCoins();
    get->buyHint = false;
  }
  if (Purchaser::numberCount != 0) {
    newsaves.LoadSave();
    if (CoinsCount) CoinsCount->text = newsaves.LoadSaveCoins();
  }
  if (Purchaser::purchaseryes) {
    if (windowsPrefab)
      windowsPrefab->ShowWindow(windowsPrefab->thakyouforbuy, "ThankYouForBuyStart");
    Purchaser::purchaseryes = false;
  }
  if (!createText || !createText->field) return;
  // SolveWord empties the field, so if the list holds the same word twice, one assembled text
  // solves one entry, not both.
  for (size_t i = 0; i < createText->Lname.size(); ++i)
    if (createText->Lname[i] == createText->field->text) SolveWord(static_cast<int>(i));
}

void MAINCreatorTiles::SolveWord(int i) {
  const int k = SaveValue::LanguageSlot(LangList::translate);
  const int L = LevelBulding::indexT;
  const int words = static_cast<int>(createText->Lname.size());
  // The chosen word-length tile's word, when it is still an open word of this list; a stale
  // choice from another board must not retire the wrong word or index past the list.
  int j = i;
  if (createImage->usedHint) {
    // Say entry 2 matched and tile 5 was chosen: j becomes 5 while word 5 is open, and stays 2
    // once it is solved.
    const int r = createImage->returnIndexButton;
    if (r >= 0 && r < words && createText->Lname[r] != kSolvedMarker) j = r;
  }
  colorIndex = RandomColour();
  // Loaded first, so that the coins and the solved word are added to the record as stored;
  // SavesValues below then writes both together.
  newsaves.LoadSave();
  newsaves.ChangeCoins(TVT::getCoinc[L]);
  newsaves.indexSolvedWords[k].push_back(j);
  // Raised before the next two calls, since both read AC.
  ++AC;
  LINEProgress();
  TimeADS();
  SavesXMLLogic::SavesValues(newsaves);
  if (CoinsCount) CoinsCount->text = newsaves.LoadSaveCoins();

  for (platform::GameObject* tile : TilesContainer) {
    auto* p = tile->GetComponent<PrefabComponentTiles>();
    if (!p || p->indexbutton != j) continue;
    // The tile is still active while its clip plays, so its button is switched off to stop further
    // presses.
    if (auto* button = tile->GetComponent<platform::Button>()) button->interactable = false;
    p->PlayListed(1);
  }
  const platform::Color gray = TileColor(TVT::grayBorder);
  // Puts every tile back to its unpressed look, because the next word starts from an empty field.
  for (platform::GameObject* tile : TilesContainer) {
    auto* p = tile->GetComponent<PrefabComponentTiles>();
    if (!p) continue;
    if (p->tileText) p->tileText->color = platform::Color::Black();
    if (p->imBorder) p->imBorder->color = gray;
    if (p->image) p->image->color = platform::Color::White();
    p->clickButton = false;
  }

  // Keeps Update and the choice of j above from using this word again; completion does not depend
  // on these markers.
  createText->Lname[j] = kSolvedMarker;
  createImage->usedHint = false;
  if (get && get->butHint) get->butHint->color = TileColor(TVT::color[colorIndex]);
  createText->Tpreslice.clear();
  // When j differs from i, word i is still open, and text left here would match it again on the
  // next frame.
  createText->field->text.clear();
  CreateImageTile::imIndex = -1;
  if (get) {
    if (get->hintText) get->hintText->text.clear();
    get->smalwhatWord = -1;
    get->manySlice = 0;
  }

  newsaves.LoadSave();
  // Taken as a copy, so both checks in CompleteWordSet see the set just played, whatever
  // DeleteProgress does to nextWords.
  const int s = newsaves.nextWords[k];
  CompleteWordSet(s);
}

// With 6 words and 6 distinct solved indexes, s = 3 leads on to scene 2, while s = 4, the fifth
// set, opens the victory window. With fewer solved words the board simply stays in play.
void MAINCreatorTiles::CompleteWordSet(int s) {
  const int k = SaveValue::LanguageSlot(LangList::translate);
  const int words = static_cast<int>(createText->Lname.size());
  AdsManager* ads = AdsManager::instance.get();
  // Two checks in a row: the first empties the solved list, so the second never follows it.
  if (SolvedWordCount() == words && s <= 3) {
    newsaves.DeleteProgress(false, k);
    if (ads) ads->HideBanner();
    if (HidePanels) HidePanels->SetActive(true);
    // The two routines overlap: the tiles start their clip after 1 second and the scene changes
    // after 2, which leaves about a second for the clip to be seen.
    StartCoroutine(EndFalseBlockAnim());
    StartCoroutine(LoadNextScene());
    if (plesewait) {
      plesewait->SetActive(true);
      platform::PlayAnimationInChildren(plesewait, "pleasewait_start");
    }
  }
  if (SolvedWordCount() == words && s >= 4) {
    if (newsaves.sound && sou) sou->ClickSound();
    if (!newsaves.rate && windowsPrefab)
      windowsPrefab->ShowWindow(windowsPrefab->RateWindow, "ratewindow_anim");
    // The fives are written out because LINEProgress would print nextWords, which does not yet
    // count the set just finished.
    if (lineProgress) {
      const std::string of(TVT::m_of[k]);
      lineProgress->text = std::string(TVT::solve[k]) + " 5 " + of + " 5\n" + std::to_string(AC) +
                           " " + of + " " + std::to_string(words);
    }
    if (windowsPrefab) windowsPrefab->ShowWindow(windowsPrefab->winVictory, "");
    newsaves.DeleteProgress(true, k);
    if (ads) ads->HideBanner();
    StartCoroutine(EndFalseBlockAnim());
  }
}

// A list of 5 words with the record 0, 2, 2, 9 counts 2: the set drops the repeat and the range
// test drops 9. A repeat therefore cannot complete a word set early.
int MAINCreatorTiles::SolvedWordCount() const {
  const int k = SaveValue::LanguageSlot(LangList::translate);
  if (k < 0 || !createText) return 0;
  const int words = static_cast<int>(createText->Lname.size());
  std::set<std::int32_t> solved;
  for (std::int32_t w : newsaves.indexSolvedWords[k])
    if (w >= 0 && w < words) solved.insert(w);
  return static_cast<int>(solved.size());
}

// For lists of 3 to 9 words no due point is the last word: 7 words give 3 and 6, 9 words give 3, 5
// and 8. Lists of 1 or 2 words fall to the default and never reach its first point.
bool MAINCreatorTiles::InterstitialDue(int words, int solved) {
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

void MAINCreatorTiles::TimeADS() {
  const int words = createText ? static_cast<int>(createText->Lname.size()) : 0;
  // The test is for equality, so it belongs once after each rise of AC; a second call at the same
  // count would ask for another ad.
  if (!InterstitialDue(words, AC)) return;
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowVideoAd();
}

platform::Routine MAINCreatorTiles::EndFalseBlockAnim() {
  co_await platform::Wait(1.0);
  if (!scroll) co_return;
  for (int position = 0; position < scroll->childCount(); ++position) {
    platform::GameObject* child = scroll->GetChild(position);
    // Tiles of words already solved when the board was built are inactive and are passed over.
    if (child->activeInHierarchy()) platform::PlayAnimationInChildren(child, "TextTile4");
  }
}

platform::Routine MAINCreatorTiles::LoadNextScene() {
  co_await platform::Wait(2.0);
  platform::SceneManager::LoadScene(2);
}
