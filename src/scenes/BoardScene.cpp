// The puzzle board scene: a phone screen in portrait with the top bar, the photo, the progress,
// the word-length tiles, the assembled text, the hint line, the grid of letter tiles, the three
// hint offers, room for the banner, and the board's windows hidden until opened.
#include <string>

#include "ads/AdsManager.h"
#include "board/BoardController.h"
#include "board/BoardLayout.h"
#include "board/BoardTile.h"
#include "board/LetterFlights.h"
#include "board/LetterTiles.h"
#include "board/LevelCoins.h"
#include "board/VictoryTexts.h"
#include "board/WordLengthTiles.h"
#include "hints-coins/CoinCounter.h"
#include "hints-coins/CoinPacks.h"
#include "hints-coins/HintPanelTexts.h"
#include "hints-coins/Hints.h"
#include "hints-coins/PurchaseProblemWindow.h"
#include "hints-coins/Purchaser.h"
#include "hints-coins/ShopWindow.h"
#include "hints-coins/ThankYouWindow.h"
#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/GameScene.h"
#include "menus/LevelSelection.h"
#include "menus/StartScreenSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Audio.h"
#include "platform/ui/Confetti.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/Icons.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"
#include "scenes/Theme.h"
#include "windows/BoardWindows.h"
#include "windows/LevelCompleteSound.h"
#include "windows/PhotoButtonReturn.h"
#include "windows/PhotoViewer.h"
#include "windows/RateWindow.h"
#include "windows/RulesWindow.h"
#include "windows/StorePage.h"
#include "windows/WindowControls.h"

namespace scenes {
namespace {
using namespace platform;

// Clip names of the tiles' own list (BoardTile::clips): start and hint highlight, solved, shuffle.
const char* const kTileStart = "TileStart";
const char* const kTileSolved = "TileSolved";
const char* const kTileShuffle = "TileShuffle";

// A clip of the board (a tile's press, start, solve and shuffle, and every feedback clip): with
// reduced motion it keeps its fades, colours and switches and drops its movements (scale,
// offsets).
std::shared_ptr<AnimationClip> FeedbackClip(const std::string& name, std::vector<Tween> tweens) {
  if (Accessibility().reducedMotion)
    std::erase_if(tweens, [](const Tween& t) {
      return t.property == Tween::Property::Scale || t.property == Tween::Property::OffsetX ||
             t.property == Tween::Property::OffsetY;
    });
  return AnimationClip::Make(name, std::move(tweens));
}

std::shared_ptr<AnimationClip> PressClip(const std::string& name) {
  return FeedbackClip(name, {Tween::Scale(0, 0.07f, 1, 0.86f),
                             Tween::Scale(0.07f, 0.16f, 0.86f, 1, Ease::OutBack)});
}
std::shared_ptr<AnimationClip> StartClip() {
  return FeedbackClip(kTileStart, {Tween::Scale(0, 0.32f, 0.55f, 1, Ease::OutBack),
                                   Tween::Alpha(0, 0.2f, 0.35f, 1)});
}
// A solved tile swells a little, then shrinks away and leaves the board.
std::shared_ptr<AnimationClip> SolvedClip() {
  return FeedbackClip(
      kTileSolved,
      {Tween::Scale(0, 0.1f, 1, 1.18f), Tween::Scale(0.1f, 0.22f, 1.18f, 0, Ease::InQuad),
       Tween::Alpha(0.12f, 0.2f, 1, 0), Tween::SetActive(0.32f, false)});
}
std::shared_ptr<AnimationClip> ShuffleClip() {
  return FeedbackClip(kTileShuffle, {Tween::Scale(0, 0.3f, 0.7f, 1, Ease::OutBack),
                                     Tween::OffsetY(0, 0.3f, -24, 0)});
}
// The tiles still on the board when the word set ends drop away.
std::shared_ptr<AnimationClip> EndClip() {
  return FeedbackClip("TextTile4", {Tween::Scale(0, 0.35f, 1, 0.2f, Ease::InQuad),
                                    Tween::OffsetY(0, 0.35f, 0, 60, Ease::InQuad),
                                    Tween::Alpha(0, 0.35f, 1, 0), Tween::SetActive(0.35f, false)});
}

std::string T(const GameTables::Text& table) {
  return std::string(table[Languages::CurrentTableIndex()]);
}

Image* Border(GameObject& tile, float radius) {
  auto* border = tile.CreateChild("Border");
  border->rect.Stretch();
  auto* img = border->AddComponent<Image>();
  img->color = theme::kTileOutline;
  img->outline = BoardTile::kFreeOutline;
  img->cornerRadius = radius;
  img->raycastTarget = false;
  return img;
}

// The theme's colours for the tile's states (BoardTile::ShowSelected and the others).
void TileLook(BoardTile& tile) {
  tile.freeOutline = theme::kTileOutline;
  tile.selectedFrame = theme::kInk;
  tile.solvedFill = theme::kPositive;
}

void AddTileClips(Animation& anim, const char* pressName) {
  anim.AddClip(PressClip(pressName));
  anim.AddClip(StartClip());
  anim.AddClip(SolvedClip());
  anim.AddClip(ShuffleClip());
  anim.AddClip(EndClip());
}

Prefab LetterTile(bool big) {
  return {"TextTile", [big](GameObject& root) {
            const float radius = big ? 36 : 26;
            auto* p = root.AddComponent<BoardTile>();
            p->background = theme::Fill(root, Color::White(), radius, 7);
            p->border = Border(root, radius);
            TileLook(*p);
            p->label =
                theme::AddLabel(root, "Text", "", big ? 112 : 78, Color::Black(), FontFace::Tile);
            p->label->bold = true;
            p->label->gameObject()->rect.Stretch(8, 6, 8, 6);
            root.AddComponent<Button>();
            AddTileClips(*root.AddComponent<Animation>(), "TextTile1");
            p->root = &root;
            p->kind = "text";
            p->clips = {kTileStart, kTileSolved, kTileShuffle};
          }};
}

// An answer slot: the word's letter count above a row of letter squares (made per word).
Prefab LengthTile() {
  return {"ImageTile", [](GameObject& root) {
            root.rect.Place({0, 0}, {0, 0}, {BoardLayout::kSlotHeight, BoardLayout::kSlotHeight},
                            {0, 0});
            auto* p = root.AddComponent<BoardTile>();
            p->background = theme::Fill(root, Color::White(), 26, 6);
            auto* inside = root.CreateChild("ImageInside");
            inside->rect.Band(4, 38, 12, 12);
            auto* count =
                theme::AddLabel(*inside, "countWords", "", 30, theme::kInkSoft, FontFace::Title);
            count->bold = true;
            p->label = count;
            auto* squares = root.CreateChild("Squares");
            squares->rect.Stretch(12, 44, 12, 10);
            auto* row = squares->AddComponent<LinearLayoutGroup>();
            row->spacing = 4;
            row->shrinkToFit = false;
            p->border = Border(root, 26);
            TileLook(*p);
            root.AddComponent<Button>();
            AddTileClips(*root.AddComponent<Animation>(), "ImageTile1");
            p->root = &root;
            p->kind = "image";
            p->clips = {kTileStart, kTileSolved, kTileShuffle};
          }};
}

// One letter square of a slot: a filled square, its outline while empty, and its letter.
Prefab SlotSquare() {
  return {"Square", [](GameObject& root) {
            root.rect.Place({0, 0}, {0, 0}, {48, 48}, {0, 0});
            theme::Fill(root, theme::kPanelSoft, 10)->raycastTarget = false;
            auto* edge = root.CreateChild("Edge");
            edge->rect.Stretch();
            auto* outline = theme::Fill(*edge, theme::kInkSoft, 10);
            outline->outline = 3;
            outline->raycastTarget = false;
            auto* letter = theme::AddLabel(root, "Letter", "", 34, theme::kInk, FontFace::Tile);
            letter->bold = true;
            letter->minSize = 20;
          }};
}

Text* TextOf(GameObject* object) {
  if (!object) return nullptr;
  auto* t = object->GetComponent<Text>();
  if (!t && object->Find("Text")) t = object->Find("Text")->GetComponent<Text>();
  return t;
}

// Leaves the board for the level selection, taking the banner away first.
void ToLevelSelection() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
  LoadGameScene(GameScene::LevelSelection);
}

// The parts of the board screen that its components are wired to.
struct TopBar {
  Text* levelTitle = nullptr;
  Text* coins = nullptr;
  Button* shopButton = nullptr;  // the coin count opens the shop
  GameObject* videoButton = nullptr;
};
// The dim fill of the frame's spare room, drawn with the photo itself.
constexpr Color kPhotoBackdrop{0.30f, 0.33f, 0.42f, 1};

struct WordArea {
  Image* photo = nullptr;
  Image* photoBackdrop = nullptr;
  Button* photoButton = nullptr;
  Text* progress = nullptr;
  GameObject* lengths = nullptr;  // parent of the word-length tiles
  Text* assembled = nullptr;
  Text* hintLine = nullptr;
  GameObject* field = nullptr;  // the pill of the assembled text
};
struct HintOffers {
  GameObject* panel = nullptr;
  Button* buttons[3] = {};
  Image* smallHintIcon = nullptr;
};
struct BoardWindowSet {
  GameObject* victory = nullptr;
  GameObject* rate = nullptr;
  GameObject* shop = nullptr;
  GameObject* thanks = nullptr;
  GameObject* problem = nullptr;
  GameObject* rules = nullptr;
  GameObject* noWords = nullptr;
  Text* packPrices[4] = {};
  Button* packButtons[4] = {};
};

void Background(Scene& scene) {
  auto* bg = scene.CreateObject("Background");
  bg->rect.Stretch();
  theme::Fill(*bg, theme::kBackground, 0);
  auto* glow = bg->CreateChild("Glow");
  glow->rect.Band(0, 700, 0, 0);
  theme::Fill(*glow, theme::kBackgroundTop, 0)->raycastTarget = false;
  auto* glowEdge = bg->CreateChild("GlowEdge");
  glowEdge->rect.Band(560, 280, -40, -40);
  theme::Fill(*glowEdge, theme::kBackgroundTop, 140)->raycastTarget = false;
}

// The back button, the level's name, the coin count (the way into the shop) and the rewarded
// video's button.
TopBar BuildTopBar(Scene& scene) {
  TopBar bar;
  auto* back = scene.CreateObject("BackButton");
  back->rect.Place({0, 0}, {20, 12}, {theme::kMinTouch, theme::kMinTouch}, {0, 0});
  theme::Fill(*back, theme::kGlass, theme::kMinTouch / 2);
  auto* backIcon = icons::Add(*back, "Icon", icons::Kind::Back, theme::kWhiteText);
  backIcon->gameObject()->rect.Stretch(22, 22, 22, 22);
  back->AddComponent<Button>()->onClick.AddListener(ToLevelSelection);

  auto* levelName = scene.CreateObject("LevelName");
  // Between the back button and the video and coin buttons.
  levelName->rect.Place({0, 0}, {166, 6}, {444, 64}, {0, 0});
  bar.levelTitle = theme::Label(*levelName, "", 52, theme::kWhiteText, FontFace::Title);
  bar.levelTitle->minSize = 30;
  bar.levelTitle->bold = true;

  auto* coins = scene.CreateObject("Coins");
  coins->rect.Place({1, 0}, {-20, 12}, {250, theme::kMinTouch}, {1, 0});
  theme::Fill(*coins, theme::kGlass, theme::kMinTouch / 2);
  theme::Coin(*coins, "Coin", 64)->rect.Place({0, 0.5f}, {18, 0}, {64, 64}, {0, 0.5f});
  // The balance as the game writes it, out of sight; the counter shows it, counting.
  auto* coinsText = coins->CreateChild("CoinsCount");
  coinsText->rect.Stretch(90, 10, 24, 10);
  coinsText->alpha = 0;
  bar.coins = theme::Label(*coinsText, "0", 50, theme::kWhiteText.WithAlpha(0), FontFace::Title);
  bar.coins->bold = true;
  bar.coins->align = HAlign::Right;
  auto* shownText = coins->CreateChild("CoinsShown");
  shownText->rect.Stretch(90, 10, 24, 10);
  auto* shown = theme::Label(*shownText, "0", 50, theme::kWhiteText, FontFace::Title);
  shown->bold = true;
  shown->align = HAlign::Right;
  // The floating change: a chip under the counter, green for coins in, red for coins out.
  auto* change = coins->CreateChild("CoinsChange");
  change->rect.Place({0.5f, 1}, {0, 10}, {170, 70}, {0.5f, 0});
  auto* changeChip = theme::Fill(*change, theme::kPositive, 35, 4);
  changeChip->raycastTarget = false;
  auto* changeText = theme::AddLabel(*change, "Text", "", 46, theme::kWhiteText, FontFace::Title);
  changeText->bold = true;
  change->AddComponent<Animation>()->AddClip(
      FeedbackClip(CoinCounter::kChangeClip,
                   {Tween::Alpha(0, 0.08f, 0, 1), Tween::OffsetY(0, 0.5f, 24, -6, Ease::OutQuad),
                    Tween::Alpha(0.3f, 0.22f, 1, 0), Tween::SetActive(0.52f, false)}));
  change->SetActive(false);
  auto* counter = coins->AddComponent<CoinCounter>();
  counter->source = bar.coins;
  counter->shown = shown;
  counter->change = change;
  counter->changeText = changeText;
  counter->changeChip = changeChip;
  counter->gainColor = theme::kPositive;
  counter->lossColor = theme::kNegative;
  bar.shopButton = coins->AddComponent<Button>();
  auto* plus = coins->CreateChild("GetCoins");
  plus->rect.Place({0, 1}, {56, -14}, {40, 40}, {0, 1});
  theme::Fill(*plus, theme::kPositive, 20)->raycastTarget = false;
  icons::Add(*plus, "Icon", icons::Kind::Plus, theme::kWhiteText);

  bar.videoButton = scene.CreateObject("VideoButton");
  bar.videoButton->rect.Place({1, 0}, {-282, 12}, {150, theme::kMinTouch}, {1, 0});
  theme::MakeButton(*bar.videoButton, "+10", theme::kPositive, theme::kWhiteText, 44);
  bar.videoButton->SetActive(false);
  return bar;
}

// The photo on its button, the progress line, the row of word-length tiles, the assembled text
// and the hint line.
WordArea BuildWordArea(Scene& scene) {
  WordArea area;
  auto* photo = scene.CreateObject("OneImage");
  // Placed by the board's layout, like the slots, the hint line, the field and the grid.
  photo->rect.Place({0, 0}, {BoardLayout::kMargin, BoardLayout::kContentTop},
                    {BoardLayout::kWidth, 480}, {0, 0});
  // The whole photo, never cut: it keeps its own shape inside the frame, and the room it leaves
  // is filled with the same photo, dimmed and cut to the frame.
  area.photoBackdrop = theme::Fill(*photo, kPhotoBackdrop, theme::kRadiusLarge, 12);
  area.photoBackdrop->fit = ImageFit::Cover;
  auto* whole = photo->CreateChild("Photo");
  whole->rect.Stretch();
  area.photo = whole->AddComponent<Image>();
  area.photo->fit = ImageFit::Contain;
  area.photo->cornerRadius = theme::kRadiusLarge;
  area.photo->raycastTarget = false;
  area.photoButton = photo->AddComponent<Button>();
  photo->AddComponent<Animation>()->AddClip(
      FeedbackClip("OneImageStart",
                   {Tween::Scale(0, 0.4f, 0.92f, 1, Ease::OutBack), Tween::Alpha(0, 0.3f, 0, 1)}));

  auto* progress = scene.CreateObject("LineProgress");
  // Under the level's name in the top bar: the word sets done, and the words found here.
  progress->rect.Place({0, 0}, {166, 70}, {444, 78}, {0, 0});
  area.progress = theme::Label(*progress, "", 30, theme::kWhiteText.WithAlpha(0.9f));
  area.progress->lineSpacing = 1.05f;
  area.progress->minSize = 28;

  area.lengths = scene.CreateObject("WordLengths");
  area.lengths->AddComponent<FlowLayoutGroup>();

  auto* hint = scene.CreateObject("HintText");
  area.hintLine = theme::Label(*hint, "", 38, theme::kAccent, FontFace::Tile);

  auto* fieldPill = scene.CreateObject("Field");
  theme::Fill(*fieldPill, theme::kPanel, 48, 6);
  area.field = fieldPill;
  // Not a word: the pill shakes and blushes, then the selection clears.
  fieldPill->AddComponent<Animation>()->AddClip(FeedbackClip(
      LetterTiles::kWrongWordClip,
      {Tween::OffsetX(0, 0.06f, 0, -26), Tween::OffsetX(0.06f, 0.08f, -26, 24),
       Tween::OffsetX(0.14f, 0.08f, 24, -16), Tween::OffsetX(0.22f, 0.07f, -16, 10),
       Tween::OffsetX(0.29f, 0.07f, 10, 0),
       Tween::Tint(0, 0.12f, theme::kPanel, Lerp(theme::kPanel, theme::kNegative, 0.35f)),
       Tween::Tint(0.2f, 0.18f, Lerp(theme::kPanel, theme::kNegative, 0.35f), theme::kPanel)}));
  area.assembled = theme::AddLabel(*fieldPill, "FieldText", "", 62, Color::Black(), FontFace::Tile);
  area.assembled->bold = true;
  area.assembled->gameObject()->rect.Stretch(40, 0, 40, 0);
  area.hintLine->bold = true;
  return area;
}

// The scrolling grid of letter tiles; it takes whatever height a tall screen adds, and the
// hint offers stay above the banner. Returns the grid, the parent of the tiles.
GameObject* BuildTileGrid(Scene& scene) {
  auto* scrollObj = scene.CreateObject("Scroll");
  theme::Fill(*scrollObj, theme::kGlass.WithAlpha(0.06f), theme::kRadiusLarge);
  auto* scrollRect = scrollObj->AddComponent<ScrollRect>();
  auto* grid = scrollObj->CreateChild("Grid");
  grid->AddComponent<GridLayoutGroup>();
  scrollRect->content = grid;
  // Shown when some tiles are below the foot: the cut row fades out.
  auto* cue = scrollObj->CreateChild("ScrollCue");
  cue->rect.Band(0, 90, 0, 0, true);
  for (int band = 0; band < 3; ++band) {
    auto* shade = cue->CreateChild("Fade" + std::to_string(band));
    shade->rect.Band(band * 30.f, 90 - band * 30.f, 0, 0, true);
    theme::Fill(*shade, theme::kBackground.WithAlpha(0.28f), 0)->raycastTarget = false;
  }
  cue->SetActive(false);
  return grid;
}

// The three hint offers (small hint, big hint, shuffle) with their icons and prices; their
// captions and prices are written by the panel's HintPanelTexts.
HintOffers BuildHintOffers(Scene& scene) {
  HintOffers offers;
  // The panel's title, over the offers.
  auto* title = scene.CreateObject("HintTitle");
  title->rect.Band(296, 34, 40, 40, true);
  auto* titleText =
      theme::Label(*title, "", 28, theme::kWhiteText.WithAlpha(0.9f), FontFace::Title);
  titleText->bold = true;
  titleText->minSize = 28;

  // One row above the banner: each offer's icon, name, what it gives and its price.
  offers.panel = scene.CreateObject("HintPanel");
  offers.panel->rect.Band(160, 130, BoardLayout::kMargin, BoardLayout::kMargin, true);
  const icons::Kind kinds[3] = {icons::Kind::SmallHint, icons::Kind::BigHint, icons::Kind::Shuffle};
  const Color iconColours[3] = {theme::kAccent, Color::Hex(0x7b4dff), theme::kPositive};
  for (int i = 0; i < 3; ++i) {
    auto* card = offers.panel->CreateChild("Offer" + std::to_string(i));
    card->rect.Place({static_cast<float>(i) / 2.f, 0}, {0, 0}, {342, 130},
                     {static_cast<float>(i) / 2.f, 0});
    theme::Fill(*card, theme::kPanel, 30, 8);
    offers.buttons[i] = card->AddComponent<Button>();
    auto* caption = card->CreateChild("Caption");
    caption->rect.Place({0, 0}, {66, 8}, {272, 40}, {0, 0});
    auto* captionText = theme::Label(*caption, "", 32, theme::kInk, FontFace::Title);
    captionText->bold = true;
    captionText->align = HAlign::Left;
    captionText->minSize = 28;
    auto* icon = card->CreateChild("Icon");
    icon->rect.Place({0, 0.5f}, {8, 0}, {52, 52}, {0, 0.5f});
    auto* iconImage = theme::Fill(*icon, iconColours[i], 26);
    iconImage->raycastTarget = false;
    icons::Add(*icon, "Glyph", kinds[i], theme::InkOn(iconColours[i]))
        ->gameObject()
        ->rect.Stretch(8, 8, 8, 8);
    if (i == 0) offers.smallHintIcon = iconImage;
    auto* sub = card->CreateChild("SubCaption");
    sub->rect.Place({0, 0}, {66, 46}, {272, 36}, {0, 0});
    auto* subText = theme::Label(*sub, "", 28, theme::kInkSoft);
    subText->align = HAlign::Left;
    subText->wrap = false;
    subText->minSize = 28;
    auto* price = card->CreateChild("Price");
    price->rect.Place({0, 1}, {66, -8}, {272, 40}, {0, 1});
    if (i < 2) {
      theme::Coin(*price, "Coin", 34)->rect.Place({0, 0.5f}, {0, 0}, {34, 34}, {0, 0.5f});
      auto* amount = price->CreateChild("Count");
      amount->rect.Place({0, 0.5f}, {44, 0}, {180, 40}, {0, 0.5f});
      auto* amountText = theme::Label(*amount, "", 32, theme::kInk, FontFace::Title);
      amountText->bold = true;
      amountText->align = HAlign::Left;
    } else {
      auto* freeText = theme::Label(*price, "", 32, theme::kPositive, FontFace::Title);
      freeText->bold = true;
      freeText->align = HAlign::Left;
    }
  }

  auto* texts = offers.panel->AddComponent<HintPanelTexts>();
  texts->title = titleText;
  for (int i = 0; i < 3; ++i) {
    GameObject* card = offers.panel->GetChild(i);
    texts->captions[i] = TextOf(card->Find("Caption"));
    texts->subCaptions[i] = TextOf(card->Find("SubCaption"));
  }
  texts->prices = {TextOf(offers.panel->Find("Offer0/Price/Count")),
                   TextOf(offers.panel->Find("Offer1/Price/Count"))};
  texts->freeLabel = TextOf(offers.panel->Find("Offer2/Price"));
  return offers;
}

// The level-complete window: a praise, a medal and the way on.
GameObject* BuildVictoryWindow(Scene& scene) {
  Dialog victory =
      MakeDialog(*scene.root(), "VictoryWindow", VictoryTexts::kHeight, "", false, true);
  auto* medal = victory.card->CreateChild("Medal");
  medal->rect.Place({0.5f, 0}, {0, 190}, {200, 200}, {0.5f, 0});
  icons::AddMedal(*medal, "Coin");
  // The coins the level paid, counted up.
  auto* earned = victory.card->CreateChild("LevelCoins");
  earned->rect.Place({0.5f, 0}, {0, 398}, {320, 72}, {0.5f, 0});
  theme::Coin(*earned, "Coin", 60)->rect.Place({0, 0.5f}, {40, 0}, {60, 60}, {0, 0.5f});
  auto* earnedText = earned->CreateChild("Amount");
  earnedText->rect.Stretch(114, 0, 0, 0);
  auto* amount = theme::Label(*earnedText, "", 56, theme::kInk, FontFace::Title);
  amount->bold = true;
  amount->align = HAlign::Left;
  earned->AddComponent<LevelCoins>()->amount = amount;
  // Below the coins, above the button: the game-complete message.
  victory.body->gameObject()->rect.Stretch(60, 490, 60, 220);
  auto* next = DialogButton(victory, "NextButton", 60, theme::kPositive, theme::kWhiteText, false);
  next->onClick.AddListener([] {
    // After the last level, on to the start screen, which offers the reset.
    if (!VictoryTexts::GameComplete()) return ToLevelSelection();
    if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
    LoadGameScene(GameScene::StartScreen);
  });
  victory.controls->backButton = next;
  auto* texts = victory.window->AddComponent<VictoryTexts>();
  texts->praise = victory.title;
  texts->nextLabel = Caption(next);
  texts->message = victory.body;
  texts->card = victory.card;
  return victory.window;
}

// The invitation to rate the game, with its two answers.
GameObject* BuildRateWindow(Scene& scene) {
  Dialog rate = MakeDialog(*scene.root(), "RateWindow", 1000, "ratewindow_anim");
  rate.body->gameObject()->rect.Stretch(60, 190, 60, 360);
  auto* yes = DialogButton(rate, "RateButton", 200, theme::kPositive, theme::kWhiteText, false);
  auto* no = DialogButton(rate, "CloseButton", 50, theme::kPanelSoft, theme::kInk, true);
  rate.controls->backButton = no;
  auto* window = rate.window->AddComponent<RateWindow>();
  window->title = rate.title;
  window->message = rate.body;
  window->rateLabel = Caption(yes);
  window->closeLabel = Caption(no);
  window->panel = rate.card;
  window->appId = storepage::AppId();
  window->WriteTexts();
  yes->onClick.AddListener([window] { window->Rate(); });
  return rate.window;
}

// The coin shop: one row per pack, each with its buy button, and a close button.
Dialog BuildShopWindow(Scene& scene, BoardWindowSet& windows) {
  Dialog shop =
      MakeDialog(*scene.root(), "PurchaseWindow", 960, "purchasewindow_anim", false, false);
  auto* texts = shop.window->AddComponent<ShopWindow>();
  texts->title = shop.title;
  for (int i = 0; i < static_cast<int>(kCoinPacks.size()); ++i) {
    auto* row = shop.card->CreateChild("Pack" + std::to_string(i));
    row->rect.Band(190 + i * 190.f, 160, 50, 50);
    theme::Fill(*row, theme::kPanelSoft, theme::kRadius);
    auto* pile = row->CreateChild("Coin");
    pile->rect.Place({0, 0.5f}, {18, 0}, {100, 100}, {0, 0.5f});
    icons::AddCoinPile(*pile, "Pile", i);
    auto* name = row->CreateChild("Name");
    name->rect.Place({0, 0}, {128, 18}, {380, 64}, {0, 0});
    auto* nameText = theme::Label(*name, "", 40, theme::kInk, FontFace::Title);
    nameText->bold = true;
    nameText->align = HAlign::Left;
    texts->packNames[static_cast<size_t>(i)] = nameText;
    auto* amount = row->CreateChild("Coins");
    amount->rect.Place({0, 0}, {128, 84}, {380, 52}, {0, 0});
    // Built in two steps: GCC 12 warns falsely about "+" + std::to_string at -O2.
    std::string amountText = "+";
    amountText += std::to_string(kCoinPacks[static_cast<size_t>(i)].coins);
    theme::Label(*amount, amountText, 36, theme::kInkSoft)->align = HAlign::Left;
    auto* buy = row->CreateChild("Buy");
    buy->rect.Place({1, 0.5f}, {-16, 0}, {260, theme::kMinTouch}, {1, 0.5f});
    // The price stays a placeholder until the store answers with its own.
    windows.packButtons[i] = theme::MakeButton(*buy, T(GameTables::pricePrefix) + " ...",
                                               theme::kAccent, theme::kInk, 38);
    windows.packPrices[i] = Caption(windows.packButtons[i]);
    windows.packPrices[i]->wrap = false;  // a price on one line, shrunk to fit if it must
  }
  texts->WriteTexts();
  auto* close = shop.card->CreateChild("CloseButton");
  close->rect.Place({1, 0}, {-12, 10}, {theme::kMinTouch, theme::kMinTouch}, {1, 0});
  // The title keeps clear of the close button.
  shop.title->gameObject()->rect.Band(0, 150, 150, 150);
  WindowControls* controls = shop.controls;
  controls->backButton = theme::MakeButton(*close, "", theme::kPanelSoft, theme::kInk, 48);
  icons::Add(*close, "Icon", icons::Kind::Close, theme::kInk)
      ->gameObject()
      ->rect.Stretch(18, 18, 18, 18);
  controls->backButton->onClick.AddListener([controls] { controls->Close(); });
  return shop;
}

// A window that says one thing, with its OK button (the back key presses it too).
template <typename Texts>
Dialog BuildMessageWindow(Scene& scene, const std::string& name, float height,
                          const std::string& openClip) {
  Dialog window = MakeDialog(*scene.root(), name, height, openClip);
  auto* ok = DialogButton(window, "OkButton", 50, theme::kAccent, theme::kInk, true);
  window.controls->backButton = ok;
  auto* texts = window.window->AddComponent<Texts>();
  texts->title = window.title;
  texts->message = window.body;
  texts->okLabel = Caption(ok);
  texts->WriteTexts();
  return window;
}

// The thanks for a purchase; above the shop, as both are open while it is up.
GameObject* BuildThankYouWindow(Scene& scene) {
  return BuildMessageWindow<ThankYouWindow>(scene, "ThankYouWindow", 640, "ThankYouForBuyStart")
      .window;
}

// The store cannot sell: its clip plays on the window object itself.
GameObject* BuildPurchaseProblemWindow(Scene& scene) {
  GameObject* problem =
      BuildMessageWindow<PurchaseProblemWindow>(scene, "ProblemPurchaseWindow", 640, "").window;
  problem->AddComponent<Animation>()->AddClip(AnimationClip::Make(
      "problempurchase_anim",
      {Tween::Alpha(0, 0.18f, 0, 1), Tween::OffsetY(0, 0.3f, 40, 0, Ease::OutBack)}));
  return problem;
}

// The rules, shown when the first level starts.
GameObject* BuildRulesWindow(Scene& scene) {
  return BuildMessageWindow<RulesWindow>(scene, "RulesWindow", 1060, "reglamentwindow_anim").window;
}

// Shown only when the word set cannot be played, with the way back. The game's tables have no
// words for this case, so the board carries its own, per language.
GameObject* BuildNoWordsWindow(Scene& scene) {
  static const char* const kMissingText[] = {"This puzzle could not be loaded.",
                                             "Ce puzzle n'a pas pu être chargé.",
                                             "Эту головоломку не удалось загрузить.",
                                             "No se pudo cargar este rompecabezas.",
                                             "Não foi possível carregar este quebra-cabeça.",
                                             "Dieses Rätsel konnte nicht geladen werden.",
                                             "Impossibile caricare questo rompicapo."};
  static const char* const kMissingBack[] = {
      "BACK TO LEVELS",    "RETOUR AUX NIVEAUX", "К УРОВНЯМ",       "VOLVER A LOS NIVELES",
      "VOLTAR AOS NÍVEIS", "ZU DEN LEVELS",      "TORNA AI LIVELLI"};
  Dialog missing = MakeDialog(*scene.root(), "NoWordsPanel", 640, "");
  icons::Add(*missing.title->gameObject(), "Icon", icons::Kind::Sad, theme::kInkSoft);
  missing.body->text = kMissingText[Languages::CurrentTableIndex()];
  auto* back = DialogButton(missing, "BackButton", 50, theme::kAccent, theme::kInk, false);
  Caption(back)->text = kMissingBack[Languages::CurrentTableIndex()];
  back->onClick.AddListener(ToLevelSelection);
  missing.controls->backButton = back;
  return missing.window;
}

// Every window of the board, hidden until opened, in drawing order.
BoardWindowSet BuildWindows(Scene& scene) {
  BoardWindowSet windows;
  windows.victory = BuildVictoryWindow(scene);
  windows.rate = BuildRateWindow(scene);
  windows.shop = BuildShopWindow(scene, windows).window;
  windows.thanks = BuildThankYouWindow(scene);
  windows.problem = BuildPurchaseProblemWindow(scene);
  windows.rules = BuildRulesWindow(scene);
  windows.noWords = BuildNoWordsWindow(scene);
  return windows;
}

}  // namespace

void SetStartSelection(int level, int language, int tileSize) {
  LevelSelection::level = level;
  Languages::current = language;
  StartScreenSettings::tileSize = tileSize;
  const int lang = SaveRecord::LanguageSlot(language);
  LevelSelection::levelCaption =
      std::string(GameTables::level[lang < 0 ? 0 : lang]) + " " + std::to_string(level + 1);
}

void BuildBoardScene(Scene& scene) {
  Background(scene);
  // Laid out before the parts it places.
  auto* layoutObject = scene.CreateObject("BoardLayout");
  layoutObject->rect.Place({0, 0}, {0, 0}, {0, 0});
  auto* layout = layoutObject->AddComponent<BoardLayout>();
  TopBar bar = BuildTopBar(scene);
  WordArea area = BuildWordArea(scene);
  // The counter's floating change passes over the photo's edge: drawn after it.
  GameObject* coinsObject = bar.shopButton->gameObject();
  coinsObject->SetSiblingIndex(coinsObject->parent()->childCount() - 1);
  GameObject* grid = BuildTileGrid(scene);
  HintOffers offers = BuildHintOffers(scene);
  layout->photo = area.photoButton->gameObject();
  layout->photoImage = area.photo;
  layout->slots = area.lengths;
  layout->hintLine = area.hintLine->gameObject();
  layout->field = area.assembled->gameObject()->parent();
  layout->scroll = grid->parent();
  layout->grid = grid;
  layout->scrollCue = grid->parent()->Find("ScrollCue");

  auto* banner = scene.CreateObject("BannerArea");
  banner->rect.Band(0, 150, 0, 0, true);
  theme::Fill(*banner, theme::kBannerBand, 0)->raycastTarget = false;

  // --- sounds: the click of tiles and buttons, and the level-complete sound
  // (the kept one from the language scene; a run started here makes its own)
  SoundObject(scene);

  // --- the overlays and windows (drawn last, above the board)
  // The letters of a solved word on their way to its slot, over the board.
  auto* flightsObject = scene.CreateObject("LetterFlights");
  flightsObject->rect.Stretch();
  auto* flights = flightsObject->AddComponent<LetterFlights>();
  flights->ink = theme::kWhiteText;

  auto* inputBlocker = scene.CreateObject("HidePanels");
  inputBlocker->rect.Stretch();
  theme::Fill(*inputBlocker, Color{0.06f, 0.08f, 0.15f, 0.25f}, 0);
  inputBlocker->SetActive(false);

  // The hand-over to the next word set: loading is instant, so instead of a please-wait the
  // player gets a short celebration (the card, a star and the confetti above everything).
  auto* wait = scene.CreateObject("PleaseWait");
  wait->rect.Place({0.5f, 0.5f}, {0, -40}, {640, 300});
  theme::Fill(*wait, theme::kPanel, theme::kRadiusLarge, 14);
  auto* star = wait->CreateChild("Star");
  star->rect.Place({0.5f, 0}, {0, 28}, {130, 130}, {0.5f, 0});
  icons::AddStar(*star, "Icon", theme::kAccent);
  auto* praise = theme::AddLabel(*wait, "Text", T(GameTables::wordSetDone), theme::kTextLarge,
                                 theme::kInk, FontFace::Title);
  praise->bold = true;
  praise->gameObject()->rect.Band(170, 100, 30, 30);
  wait->AddComponent<Animation>()->AddClip(
      FeedbackClip("pleasewait_start",
                   {Tween::Scale(0, 0.35f, 0.6f, 1, Ease::OutBack), Tween::Alpha(0, 0.2f, 0, 1)}));
  wait->SetActive(false);

  BoardWindowSet windows = BuildWindows(scene);

  // "Not enough coins", for a moment before the shop opens; a tap opens the shop at once.
  auto* notice = scene.CreateObject("NotEnoughCoins");
  notice->rect.Stretch();
  theme::Fill(*notice, theme::kShade.WithAlpha(0.3f), 0);
  auto* noticeButton = notice->AddComponent<Button>();
  auto* noticeCard = notice->CreateChild("Card");
  noticeCard->rect.Place({0.5f, 0.5f}, {0, 0}, {760, 170});
  theme::Fill(*noticeCard, theme::kPanel, 85, 14)->raycastTarget = false;
  theme::Coin(*noticeCard, "Coin", 96)->rect.Place({0, 0.5f}, {40, 0}, {96, 96}, {0, 0.5f});
  auto* noticeText = theme::AddLabel(*noticeCard, "Text", T(GameTables::notEnoughCoins),
                                     theme::kText, theme::kInk, FontFace::Title);
  noticeText->bold = true;
  noticeText->gameObject()->rect.Stretch(156, 10, 40, 10);
  notice->AddComponent<Animation>()->AddClip(FeedbackClip(
      Hints::kShortOfCoinsClip,
      {Tween::Alpha(0, 0.14f, 0, 1), Tween::Scale(0, 0.28f, 0.85f, 1, Ease::OutBack)}));
  notice->SetActive(false);

  // Confetti, above the windows.
  auto* confettiObject = scene.CreateObject("Confetti");
  confettiObject->rect.Stretch();
  auto* confetti = confettiObject->AddComponent<Confetti>();
  confetti->count = 40;
  confetti->speed = 2300;
  confetti->colours = {theme::kAccent, theme::kPositive,  theme::kNegative,
                       theme::kCoin,   theme::kWhiteText, theme::kBackgroundTop};
  bar.shopButton->onClick.AddListener(
      [shop = windows.shop] { BoardWindows::Open(shop, "purchasewindow_anim"); });

  // Connects to the store as the board starts, so the prices are there when the shop opens.
  auto* purchaserObject = scene.CreateObject("Purchaser");
  purchaserObject->rect.Place({0, 0}, {0, 0}, {0, 0});
  auto* purchaser = purchaserObject->AddComponent<Purchaser>();
  purchaser->problemWindow = windows.problem;
  for (int i = 0; i < static_cast<int>(kCoinPacks.size()); ++i) {
    purchaser->priceLabels[static_cast<size_t>(i)] = windows.packPrices[i];
    windows.packButtons[i]->onClick.AddListener([purchaser, i] { purchaser->BuyPack(i); });
  }

  // --- the board object and its components; the tile components start before the controller
  auto* boardObject = scene.CreateObject("Board");
  boardObject->rect.Place({0, 0}, {0, 0}, {0, 0});
  auto* letters = boardObject->AddComponent<LetterTiles>();
  letters->grid = grid;
  letters->tileTemplate = LetterTile(false);
  letters->bigTileTemplate = LetterTile(true);
  letters->assembledText = area.assembled;
  letters->field = area.field;
  // A tap on the assembled text clears it; the label is the button, so that the pill keeps its
  // colour while there is nothing to clear and the button is off.
  letters->clearButton = area.assembled->gameObject()->AddComponent<Button>();
  letters->clearButton->interactable = false;
  letters->clearButton->onClick.AddListener([letters] { letters->ClearSelection(); });
  auto* lengths = boardObject->AddComponent<WordLengthTiles>();
  layout->slotSource = lengths;
  lengths->row = area.lengths;
  lengths->tileTemplate = LengthTile();
  lengths->bigTileTemplate = LengthTile();
  lengths->squareTemplate = SlotSquare();
  lengths->look = {theme::kPanelSoft, theme::kInkSoft,   Color::Hex(0xfff1cc), theme::kInk,
                   theme::kPositive,  theme::kWhiteText, theme::kAccent};
  auto* hints = boardObject->AddComponent<Hints>();
  hints->letterGrid = grid;
  hints->hintIcon = offers.smallHintIcon;
  hints->hintLine = area.hintLine;
  // The lighter of the two background tones, so the hint reads wherever the line sits.
  hints->hintLineBackground = theme::kBackgroundTop;
  hints->shortOfCoinsNotice = notice;
  noticeButton->onClick.AddListener([hints] { hints->OpenShopNow(); });
  auto* completeSound = boardObject->AddComponent<LevelCompleteSound>();
  completeSound->onPlay.AddListener(PlayCompleteSound);
  auto* boardWindows = boardObject->AddComponent<BoardWindows>();
  boardWindows->victoryWindow = windows.victory;
  boardWindows->rateWindow = windows.rate;
  boardWindows->thankYouWindow = windows.thanks;
  boardWindows->shopWindow = windows.shop;
  boardWindows->rulesWindow = windows.rules;
  auto* board = boardObject->AddComponent<BoardController>();
  board->inputBlocker = inputBlocker;
  board->photo = area.photo;
  board->photoBackdrop = area.photoBackdrop;
  board->progressText = area.progress;
  board->levelTitle = bar.levelTitle;
  board->coinsText = bar.coins;
  board->pleaseWait = wait;
  board->letterGrid = grid;
  board->noWordsPanel = windows.noWords;
  board->confetti = confetti;
  board->letterFlights = flights;
  auto* ads = boardObject->AddComponent<AdsManager>();
  ads->rewardedVideoButtons = {bar.videoButton};
  ads->coinsText = bar.coins;
  bar.videoButton->GetComponent<Button>()->onClick.AddListener([] {
    if (AdsManager* manager = AdsManager::instance.get()) manager->ShowRewardedVideo();
  });

  // The photo viewer and the back key.
  BuildPhotoViewer(scene, area.photoButton, boardObject->AddComponent<PhotoButtonReturn>());
  Services(scene);

  offers.buttons[0]->onClick.AddListener([hints] { hints->BuySmallHint(); });
  offers.buttons[1]->onClick.AddListener([hints] { hints->BuyBigHint(); });
  offers.buttons[2]->onClick.AddListener([hints] { hints->Shuffle(); });
  ClickOnEveryControl(scene);
}

}  // namespace scenes
