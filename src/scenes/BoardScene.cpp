// The puzzle board scene: a phone screen in portrait with the top bar, the photo, the progress,
// the word-length tiles, the assembled text, the hint line, the grid of letter tiles, the three
// hint offers, room for the banner, and the board's windows hidden until opened.
#include <string>

#include "ads/AdsManager.h"
#include "board/BoardController.h"
#include "board/BoardTile.h"
#include "board/LetterTiles.h"
#include "board/WordLengthTiles.h"
#include "hints-coins/Hints.h"
#include "hints-coins/PurchaseProblemWindow.h"
#include "hints-coins/Purchaser.h"
#include "hints-coins/ShopWindow.h"
#include "hints-coins/ThankYouWindow.h"
#include "localisation/GameTables.h"
#include "localisation/HintPanelTexts.h"
#include "localisation/Languages.h"
#include "localisation/VictoryTexts.h"
#include "menus/LevelSelection.h"
#include "menus/StartScreenSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Audio.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"
#include "scenes/Theme.h"
#include "windows/BoardWindows.h"
#include "windows/LevelCompleteSound.h"
#include "windows/PhotoButtonReturn.h"
#include "windows/PhotoViewer.h"
#include "windows/PleaseWaitOverlay.h"
#include "windows/RateWindow.h"
#include "windows/RulesWindow.h"
#include "windows/StorePage.h"
#include "windows/ThanksForGame.h"
#include "windows/WindowControls.h"

namespace scenes {
namespace {
using namespace platform;

// Clip names of the tiles' own list (animListName): start and hint highlight, solved, shuffle.
const char* const kTileStart = "TileStart";
const char* const kTileSolved = "TileSolved";
const char* const kTileShuffle = "TileShuffle";

std::shared_ptr<AnimationClip> PressClip(const std::string& name) {
  return AnimationClip::Make(name, {Tween::Scale(0, 0.07f, 1, 0.86f),
                                    Tween::Scale(0.07f, 0.16f, 0.86f, 1, Ease::OutBack)});
}
std::shared_ptr<AnimationClip> StartClip() {
  return AnimationClip::Make(kTileStart, {Tween::Scale(0, 0.32f, 0.55f, 1, Ease::OutBack),
                                          Tween::Alpha(0, 0.2f, 0.35f, 1)});
}
// A solved tile swells a little, then shrinks away and leaves the board.
std::shared_ptr<AnimationClip> SolvedClip() {
  return AnimationClip::Make(
      kTileSolved,
      {Tween::Scale(0, 0.1f, 1, 1.18f), Tween::Scale(0.1f, 0.22f, 1.18f, 0, Ease::InQuad),
       Tween::Alpha(0.12f, 0.2f, 1, 0), Tween::SetActive(0.32f, false)});
}
std::shared_ptr<AnimationClip> ShuffleClip() {
  return AnimationClip::Make(kTileShuffle, {Tween::Scale(0, 0.3f, 0.7f, 1, Ease::OutBack),
                                            Tween::OffsetY(0, 0.3f, -24, 0)});
}
// The tiles still on the board when the word set ends drop away.
std::shared_ptr<AnimationClip> EndClip() {
  return AnimationClip::Make(
      "TextTile4",
      {Tween::Scale(0, 0.35f, 1, 0.2f, Ease::InQuad), Tween::OffsetY(0, 0.35f, 0, 60, Ease::InQuad),
       Tween::Alpha(0, 0.35f, 1, 0), Tween::SetActive(0.35f, false)});
}
std::shared_ptr<AnimationClip> WindowClip(const std::string& name) {
  return AnimationClip::Make(
      name, {Tween::Scale(0, 0.34f, 0.78f, 1, Ease::OutBack), Tween::Alpha(0, 0.16f, 0, 1)});
}

int Lang() {
  const int k = SaveRecord::LanguageSlot(Languages::current);
  return k < 0 ? 0 : k;
}
std::string T(const GameTables::Text& table) {
  return std::string(table[Lang()]);
}

Image* Border(GameObject& tile, float radius) {
  auto* border = tile.CreateChild("Border");
  border->rect.Stretch();
  auto* img = border->AddComponent<Image>();
  img->color = TileColor(GameTables::neutralBorder);
  img->outline = 6;
  img->cornerRadius = radius;
  img->raycastTarget = false;
  return img;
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

Prefab LengthTile(bool big) {
  return {"ImageTile", [big](GameObject& root) {
            const float size = big ? 128 : 112;
            root.rect.Place({0, 0}, {0, 0}, {size, size}, {0, 0});
            auto* p = root.AddComponent<BoardTile>();
            p->background = theme::Fill(root, Color::White(), 26, 6);
            auto* inside = root.CreateChild("ImageInside");
            inside->rect.Stretch(12, 12, 12, 12);
            theme::Fill(*inside, theme::kPanelSoft, 18)->raycastTarget = false;
            auto* count = theme::AddLabel(*inside, "countWords", "", big ? 64 : 56, Color::Black(),
                                          FontFace::Title);
            count->bold = true;
            p->label = count;
            p->border = Border(root, 26);
            root.AddComponent<Button>();
            AddTileClips(*root.AddComponent<Animation>(), "ImageTile1");
            p->root = &root;
            p->kind = "image";
            p->clips = {kTileStart, kTileSolved, kTileShuffle};
          }};
}

// A dialog: a shade over the screen (which takes the presses) and a card in its middle that
// plays the opening clip. Returns the card; the window object is its parent.
GameObject* MakeWindow(Scene& scene, const std::string& name, const std::string& title,
                       const std::string& body, float height, const std::string& clip) {
  auto* window = scene.CreateObject(name);
  window->rect.Stretch();
  theme::Fill(*window, theme::kShade, 0);
  auto* card = window->CreateChild("Card");
  card->rect.Place({0.5f, 0.5f}, {0, 0}, {900, height});
  theme::Fill(*card, theme::kPanel, theme::kRadiusLarge, 18);
  auto* head = card->CreateChild("Head");
  head->rect.Band(0, 150, 0, 0);
  auto* headText = theme::Label(*head, title, theme::kTitle * 0.8f, theme::kInk, FontFace::Title);
  headText->bold = true;
  auto* rule = card->CreateChild("Rule");
  rule->rect.Band(150, 6, 120, 120);
  theme::Fill(*rule, theme::kAccent, 3)->raycastTarget = false;
  if (!body.empty()) {
    auto* text = card->CreateChild("Body");
    text->rect.Stretch(60, 190, 60, 200);
    theme::Label(*text, body, theme::kText, theme::kInk);
  }
  if (!clip.empty()) card->AddComponent<Animation>()->AddClip(WindowClip(clip));
  window->SetActive(false);
  return card;
}

Button* WindowButton(GameObject& card, const std::string& name, const std::string& caption,
                     float bottom, Color fill = theme::kAccent, Color ink = theme::kInk) {
  auto* obj = card.CreateChild(name);
  obj->rect.Band(bottom, 130, 90, 90, true);
  return theme::MakeButton(*obj, caption, fill, ink);
}

void CloseOnPress(Button* button, GameObject* window) {
  auto* exit = window->GetComponent<WindowControls>();
  if (!exit) {
    exit = window->AddComponent<WindowControls>();
    exit->window = window;
  }
  button->onClick.AddListener([exit] { exit->Close(); });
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
  SceneManager::LoadScene(1);
}

}  // namespace

void SetStartSelection(int level, int language, int tileSize) {
  LevelSelection::level = level;
  Languages::current = language;
  StartScreenSettings::tileSize = tileSize;
  const int k = SaveRecord::LanguageSlot(language);
  LevelSelection::levelCaption =
      std::string(GameTables::level[k < 0 ? 0 : k]) + " " + std::to_string(level + 1);
}

void BuildBoardScene(Scene& scene) {
  auto* bg = scene.CreateObject("Background");
  bg->rect.Stretch();
  theme::Fill(*bg, theme::kBackground, 0);
  auto* glow = bg->CreateChild("Glow");
  glow->rect.Band(0, 700, 0, 0);
  theme::Fill(*glow, theme::kBackgroundTop, 0)->raycastTarget = false;
  auto* glowEdge = bg->CreateChild("GlowEdge");
  glowEdge->rect.Band(560, 280, -40, -40);
  theme::Fill(*glowEdge, theme::kBackgroundTop, 140)->raycastTarget = false;

  // --- top bar
  auto* back = scene.CreateObject("BackButton");
  back->rect.Place({0, 0}, {28, 24}, {112, 112}, {0, 0});
  theme::Fill(*back, theme::kGlass, 56);
  theme::AddLabel(*back, "Text", "<", 66, theme::kWhiteText, FontFace::Title)->bold = true;
  back->AddComponent<Button>()->onClick.AddListener(ToLevelSelection);

  auto* levelName = scene.CreateObject("LevelName");
  levelName->rect.Place({0.5f, 0}, {-40, 80}, {460, 96});
  auto* levelText = theme::Label(*levelName, "", 58, theme::kWhiteText, FontFace::Title);
  levelText->bold = true;

  auto* coins = scene.CreateObject("Coins");
  coins->rect.Place({1, 0}, {-28, 32}, {240, 96}, {1, 0});
  theme::Fill(*coins, theme::kGlass, 48);
  theme::Coin(*coins, "Coin", 64)->rect.Place({0, 0.5f}, {16, 0}, {64, 64}, {0, 0.5f});
  auto* coinsText = coins->CreateChild("CoinsCount");
  coinsText->rect.Stretch(88, 6, 22, 6);
  auto* coinsLabel = theme::Label(*coinsText, "0", 50, theme::kWhiteText, FontFace::Title);
  coinsLabel->bold = true;
  coinsLabel->align = HAlign::Right;
  // The coin count is also the way into the coin shop.
  auto* getCoins = coins->AddComponent<Button>();
  auto* plus = coins->CreateChild("GetCoins");
  plus->rect.Place({0, 1}, {54, -4}, {40, 40}, {0, 1});
  theme::Fill(*plus, theme::kPositive, 20)->raycastTarget = false;
  theme::AddLabel(*plus, "Text", "+", 34, theme::kWhiteText, FontFace::Title)->bold = true;

  auto* video = scene.CreateObject("VideoButton");
  video->rect.Place({1, 0}, {-284, 32}, {140, 96}, {1, 0});
  theme::MakeButton(*video, "+10", theme::kPositive, theme::kWhiteText, 44);
  video->SetActive(false);

  // --- the photo on its button
  auto* photo = scene.CreateObject("OneImage");
  photo->rect.Place({0.5f, 0}, {0, 158}, {960, 462}, {0.5f, 0});
  auto* head = theme::Fill(*photo, theme::kPanelSoft, theme::kRadiusLarge, 12);
  head->fit = ImageFit::Cover;
  photo->AddComponent<Button>();
  photo->AddComponent<Animation>()->AddClip(AnimationClip::Make(
      "OneImageStart",
      {Tween::Scale(0, 0.4f, 0.92f, 1, Ease::OutBack), Tween::Alpha(0, 0.3f, 0, 1)}));

  auto* progress = scene.CreateObject("LineProgress");
  progress->rect.Band(634, 96, 60, 60);
  auto* progressText = theme::Label(*progress, "", 38, theme::kWhiteText.WithAlpha(0.85f));
  progressText->lineSpacing = 1.1f;

  auto* lengths = scene.CreateObject("WordLengths");
  lengths->rect.Band(738, 128, 40, 40);
  lengths->AddComponent<LinearLayoutGroup>()->spacing = 20;

  auto* fieldPill = scene.CreateObject("Field");
  fieldPill->rect.Band(882, 104, 110, 110);
  theme::Fill(*fieldPill, theme::kPanel, 52, 6);
  auto* fieldText =
      theme::AddLabel(*fieldPill, "FieldText", "", 66, Color::Black(), FontFace::Tile);
  fieldText->bold = true;
  fieldText->gameObject()->rect.Stretch(40, 4, 40, 4);

  auto* hint = scene.CreateObject("HintText");
  hint->rect.Band(990, 48, 60, 60);
  auto* hintText = theme::Label(*hint, "", 42, theme::kAccent, FontFace::Tile);
  hintText->bold = true;

  // --- the grid of letter tiles
  // It takes whatever height a tall screen adds; the hint offers stay above the banner.
  auto* scrollObj = scene.CreateObject("Scroll");
  scrollObj->rect.Stretch(20, 1048, 20, 324);
  theme::Fill(*scrollObj, theme::kGlass.WithAlpha(0.06f), theme::kRadiusLarge);
  auto* scrollRect = scrollObj->AddComponent<ScrollRect>();
  auto* grid = scrollObj->CreateChild("Grid");
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->spacing = {12, 12};
  layout->padding = {10, 18, 10, 18};
  scrollRect->content = grid;

  // --- the three hint offers
  auto* offers = scene.CreateObject("HintPanel");
  offers->rect.Band(158, 150, 30, 30, true);
  Image* butHint = nullptr;
  Button* offerButtons[3] = {};
  const auto& bigRows = GameTables::HintOfferTitleRows();
  const auto& smallRows = GameTables::HintOfferNoteRows();
  const int L = LevelSelection::level >= 0 && LevelSelection::level < GameTables::kLevelEntries
                    ? LevelSelection::level
                    : 0;
  const char* icons[3] = {"?", "!", "~"};
  const Color iconColours[3] = {theme::kAccent, Color::Hex(0x7b4dff), theme::kPositive};
  for (int i = 0; i < 3; ++i) {
    auto* card = offers->CreateChild("Offer" + std::to_string(i));
    card->rect.Place({static_cast<float>(i) / 2.f, 0}, {0, 0}, {326, 150},
                     {static_cast<float>(i) / 2.f, 0});
    theme::Fill(*card, theme::kPanel, 30, 8);
    offerButtons[i] = card->AddComponent<Button>();
    auto* caption = card->CreateChild("Caption");
    caption->rect.Place({0, 0}, {100, 14}, {212, 44}, {0, 0});
    auto* captionText = theme::Label(
        *caption, i < static_cast<int>(bigRows[Lang()].size()) ? bigRows[Lang()][i] : "", 36,
        theme::kInk, FontFace::Title);
    captionText->bold = true;
    captionText->align = HAlign::Left;
    auto* icon = card->CreateChild("Icon");
    icon->rect.Place({0, 0}, {16, 16}, {72, 72}, {0, 0});
    auto* iconImage = theme::Fill(*icon, iconColours[i], 36);
    iconImage->raycastTarget = false;
    theme::AddLabel(*icon, "Glyph", icons[i], 48, theme::kWhiteText, FontFace::Title)->bold = true;
    if (i == 0) butHint = iconImage;
    auto* sub = card->CreateChild("SubCaption");
    sub->rect.Place({0, 0}, {100, 56}, {212, 36}, {0, 0});
    theme::Label(*sub, i < static_cast<int>(smallRows[Lang()].size()) ? smallRows[Lang()][i] : "",
                 28, theme::kInkSoft)
        ->align = HAlign::Left;
    auto* price = card->CreateChild("Price");
    price->rect.Place({0, 1}, {16, -14}, {294, 42}, {0, 1});
    if (i < 2) {
      theme::Coin(*price, "Coin", 38)->rect.Place({0, 0.5f}, {84, 0}, {38, 38}, {0, 0.5f});
      auto* amount = price->CreateChild("Count");
      amount->rect.Place({0, 0.5f}, {134, 0}, {150, 42}, {0, 0.5f});
      auto* amountText = theme::Label(
          *amount,
          std::to_string(i == 0 ? GameTables::smallHintPrice[L] : GameTables::bigHintPrice[L]), 34,
          theme::kInk, FontFace::Title);
      amountText->bold = true;
      amountText->align = HAlign::Left;
    } else {
      auto* freeText =
          theme::Label(*price, T(GameTables::freeOffer), 34, theme::kPositive, FontFace::Title);
      freeText->bold = true;
    }
  }

  auto* banner = scene.CreateObject("BannerArea");
  banner->rect.Band(0, 150, 0, 0, true);
  theme::Fill(*banner, theme::kBannerBand, 0)->raycastTarget = false;

  // --- sounds: the click of tiles and buttons, and the level-complete sound
  // (the kept one from the language scene; a run started here makes its own)
  SoundObject(scene);

  // --- the overlays and windows (drawn last, above the board)
  auto* hidePanels = scene.CreateObject("HidePanels");
  hidePanels->rect.Stretch();
  theme::Fill(*hidePanels, Color{0.06f, 0.08f, 0.15f, 0.25f}, 0);
  hidePanels->SetActive(false);

  auto* wait = scene.CreateObject("PleaseWait");
  wait->rect.Place({0.5f, 0.5f}, {0, 0}, {620, 150});
  theme::Fill(*wait, theme::kPanel, 75, 14);
  theme::AddLabel(*wait, "Text", T(GameTables::pleaseWait), theme::kTextLarge, theme::kInk,
                  FontFace::Title)
      ->bold = true;
  wait->AddComponent<Animation>()->AddClip(AnimationClip::Make(
      "pleasewait_start",
      {Tween::Scale(0, 0.3f, 0.6f, 1, Ease::OutBack), Tween::Alpha(0, 0.2f, 0, 1),
       Tween::Alpha(0.6f, 0.5f, 1, 0.6f, Ease::InOutQuad),
       Tween::Alpha(1.1f, 0.5f, 0.6f, 1, Ease::InOutQuad)}));
  wait->SetActive(false);

  auto* victoryCard = MakeWindow(
      scene, "VictoryWindow",
      GameTables::PraiseRows()[Lang()].empty() ? "" : GameTables::PraiseRows()[Lang()][0], "", 620,
      "");
  auto* star = victoryCard->CreateChild("Medal");
  star->rect.Place({0.5f, 0}, {0, 190}, {200, 200}, {0.5f, 0});
  theme::Coin(*star, "Coin", 200)->rect.Stretch();
  auto* next = WindowButton(*victoryCard, "NextButton", utf8::ToUpper(T(GameTables::next)), 60,
                            theme::kPositive, theme::kWhiteText);
  next->onClick.AddListener(ToLevelSelection);
  auto* victory = victoryCard->parent()->AddComponent<VictoryTexts>();
  victory->praise = TextOf(victoryCard->Find("Head"));
  victory->nextLabel = TextOf(next->gameObject());

  auto* rateCard = MakeWindow(scene, "RateWindow", T(GameTables::rate),
                              T(GameTables::rateInvitation), 1000, "ratewindow_anim");
  rateCard->Find("Body")->rect.Stretch(60, 190, 60, 360);
  auto* rateYes = WindowButton(*rateCard, "RateButton", utf8::ToUpper(T(GameTables::rateYes)), 200,
                               theme::kPositive, theme::kWhiteText);
  auto* rateNo = WindowButton(*rateCard, "CloseButton", utf8::ToUpper(T(GameTables::rateNo)), 50,
                              theme::kPanelSoft);
  CloseOnPress(rateNo, rateCard->parent());
  auto* rate = rateCard->parent()->AddComponent<RateWindow>();
  rate->title = TextOf(rateCard->Find("Head"));
  rate->message = TextOf(rateCard->Find("Body"));
  rate->rateLabel = TextOf(rateYes->gameObject());
  rate->closeLabel = TextOf(rateNo->gameObject());
  rate->panel = rateCard;
  rate->appId = storepage::AppId();
  rateYes->onClick.AddListener([rate] { rate->Rate(); });

  auto* shopCard =
      MakeWindow(scene, "PurchaseWindow", T(GameTables::getCoins), "", 1080, "purchasewindow_anim");
  auto* shopTexts = shopCard->parent()->AddComponent<ShopWindow>();
  shopTexts->title = shopCard->Find("Head")->GetComponent<Text>();
  Button* packButtons[4] = {};
  Text* priceLabels[4] = {};
  const int packCoins[4] = {300, 1500, 3000, 9000};
  const auto& packs = GameTables::PackNameRows()[Lang()];
  for (int i = 0; i < 4; ++i) {
    auto* row = shopCard->CreateChild("Pack" + std::to_string(i));
    row->rect.Band(190 + i * 190.f, 160, 50, 50);
    theme::Fill(*row, theme::kPanelSoft, theme::kRadius);
    theme::Coin(*row, "Coin", 84)->rect.Place({0, 0.5f}, {24, 0}, {84, 84}, {0, 0.5f});
    auto* name = row->CreateChild("Name");
    name->rect.Place({0, 0}, {128, 18}, {380, 64}, {0, 0});
    auto* nameText = theme::Label(*name, i < static_cast<int>(packs.size()) ? packs[i] : "", 40,
                                  theme::kInk, FontFace::Title);
    nameText->bold = true;
    nameText->align = HAlign::Left;
    shopTexts->packNames[i] = nameText;
    auto* amount = row->CreateChild("Coins");
    amount->rect.Place({0, 0}, {128, 84}, {380, 52}, {0, 0});
    // Built in two steps: GCC 12 warns falsely about "+" + std::to_string at -O2.
    std::string amountText = "+";
    amountText += std::to_string(packCoins[i]);
    theme::Label(*amount, amountText, 36, theme::kInkSoft)->align = HAlign::Left;
    auto* buy = row->CreateChild("Buy");
    buy->rect.Place({1, 0.5f}, {-20, 0}, {250, 110}, {1, 0.5f});
    packButtons[i] = theme::MakeButton(*buy, T(GameTables::pricePrefix) + " ...", theme::kAccent,
                                       theme::kInk, 38);
    priceLabels[i] = buy->Find("Text")->GetComponent<Text>();
  }
  auto* shopClose = shopCard->CreateChild("CloseButton");
  shopClose->rect.Place({1, 0}, {-24, 24}, {100, 100}, {1, 0});
  CloseOnPress(theme::MakeButton(*shopClose, "X", theme::kPanelSoft, theme::kInk, 48),
               shopCard->parent());
  getCoins->onClick.AddListener(
      [shop = shopCard->parent()] { BoardWindows::Open(shop, "purchasewindow_anim"); });

  // Above the shop: both open while it is up.
  auto* thanksCard = MakeWindow(scene, "ThankYouWindow", T(GameTables::success),
                                T(GameTables::thanksForPurchase), 640, "ThankYouForBuyStart");
  auto* thanksOk = WindowButton(*thanksCard, "OkButton", T(GameTables::ok), 50);
  CloseOnPress(thanksOk, thanksCard->parent());
  thanksCard->parent()->AddComponent<ThanksForGame>();
  auto* thanksTexts = thanksCard->parent()->AddComponent<ThankYouWindow>();
  thanksTexts->title = thanksCard->Find("Head")->GetComponent<Text>();
  thanksTexts->message = thanksCard->Find("Body")->GetComponent<Text>();
  thanksTexts->okLabel = thanksOk->gameObject()->Find("Text")->GetComponent<Text>();

  // The store cannot sell: its clip plays on the window object itself.
  auto* problemCard = MakeWindow(scene, "ProblemPurchaseWindow", T(GameTables::cancelled),
                                 T(GameTables::purchasesDisabled), 640, "");
  GameObject* problemWindow = problemCard->parent();
  problemWindow->AddComponent<Animation>()->AddClip(AnimationClip::Make(
      "problempurchase_anim",
      {Tween::Alpha(0, 0.18f, 0, 1), Tween::OffsetY(0, 0.3f, 40, 0, Ease::OutBack)}));
  auto* problemOk = WindowButton(*problemCard, "OkButton", T(GameTables::ok), 50);
  CloseOnPress(problemOk, problemWindow);
  auto* problemTexts = problemWindow->AddComponent<PurchaseProblemWindow>();
  problemTexts->title = problemCard->Find("Head")->GetComponent<Text>();
  problemTexts->message = problemCard->Find("Body")->GetComponent<Text>();
  problemTexts->okLabel = problemOk->gameObject()->Find("Text")->GetComponent<Text>();

  // Connects to the store as the board starts, so the prices are there when the shop opens.
  auto* purchaserObject = scene.CreateObject("Purchaser");
  purchaserObject->rect.Place({0, 0}, {0, 0}, {0, 0});
  auto* purchaser = purchaserObject->AddComponent<Purchaser>();
  purchaser->problemWindow = problemWindow;
  for (int i = 0; i < 4; ++i) purchaser->priceLabels[i] = priceLabels[i];
  packButtons[0]->onClick.AddListener([purchaser] { purchaser->BuyKon1(); });
  packButtons[1]->onClick.AddListener([purchaser] { purchaser->BuyKon2(); });
  packButtons[2]->onClick.AddListener([purchaser] { purchaser->BuyKon3(); });
  packButtons[3]->onClick.AddListener([purchaser] { purchaser->BuyKon4(); });

  auto* rulesCard = MakeWindow(scene, "RulesWindow", T(GameTables::rules), T(GameTables::rulesText),
                               1060, "reglamentwindow_anim");
  auto* rulesOk = WindowButton(*rulesCard, "OkButton", utf8::ToUpper(T(GameTables::ok)), 50);
  CloseOnPress(rulesOk, rulesCard->parent());
  auto* rules = rulesCard->parent()->AddComponent<RulesWindow>();
  rules->title = TextOf(rulesCard->Find("Head"));
  rules->message = TextOf(rulesCard->Find("Body"));
  rules->okLabel = TextOf(rulesOk->gameObject());

  // Shown only when the word set cannot be played.
  // The game's tables have no words for this case, so the board carries its own, per language.
  static const char* const kMissingText[] = {"This puzzle could not be loaded.",
                                             "Ce puzzle n'a pas pu être chargé.",
                                             "Эту головоломку не удалось загрузить.",
                                             "No se pudo cargar este rompecabezas.",
                                             "Não foi possível carregar este quebra-cabeça.",
                                             "Dieses Rätsel konnte nicht geladen werden.",
                                             "Impossibile caricare questo rompicapo."};
  static const char* const kMissingBack[] = {
      "BACK TO LEVELS",    "RETOUR AUX NIVEAUX", "К УРОВНЯМ",       "VOLVER A LOS NIVELES",
      "VOLTAR AOS NÍVEIS", "ZU DEN EBENEN",      "TORNA AI LIVELLI"};
  auto* missingCard = MakeWindow(scene, "NoWordsPanel", ":(", kMissingText[Lang()], 640, "");
  auto* missingBack = WindowButton(*missingCard, "BackButton", kMissingBack[Lang()], 50);
  missingBack->onClick.AddListener(ToLevelSelection);

  // --- the board object and its components; the tile components start before the controller
  auto* boardObject = scene.CreateObject("Board");
  boardObject->rect.Place({0, 0}, {0, 0}, {0, 0});
  auto* text = boardObject->AddComponent<LetterTiles>();
  text->grid = grid;
  text->tileTemplate = LetterTile(false);
  text->bigTileTemplate = LetterTile(true);
  text->assembledText = fieldText;
  auto* image = boardObject->AddComponent<WordLengthTiles>();
  image->row = lengths;
  image->tileTemplate = LengthTile(false);
  image->bigTileTemplate = LengthTile(true);
  auto* hints = boardObject->AddComponent<Hints>();
  hints->letterGrid = grid;
  hints->hintIcon = butHint;
  hints->hintLine = hintText;
  auto* sou = boardObject->AddComponent<LevelCompleteSound>();
  sou->onPlay.AddListener(PlayCompleteSound);
  auto* windows = boardObject->AddComponent<BoardWindows>();
  windows->victoryWindow = victoryCard->parent();
  windows->rateWindow = rateCard->parent();
  windows->thankYouWindow = thanksCard->parent();
  windows->shopWindow = shopCard->parent();
  windows->rulesWindow = rulesCard->parent();
  auto* board = boardObject->AddComponent<BoardController>();
  board->inputBlocker = hidePanels;
  board->photo = head;
  board->progressText = progressText;
  board->levelTitle = levelText;
  board->coinsText = coinsLabel;
  board->pleaseWait = wait;
  board->letterGrid = grid;
  board->noWordsPanel = missingCard->parent();
  auto* ads = boardObject->AddComponent<AdsManager>();
  ads->rewardedVideoButtons = {video};
  video->GetComponent<Button>()->onClick.AddListener([] {
    if (AdsManager* manager = AdsManager::instance.get()) manager->ShowRewardedVideo();
  });

  // The hint panel's texts and prices, the please-wait text, the photo viewer and the back key.
  auto* offerTexts = offers->AddComponent<HintPanelTexts>();
  for (int i = 0; i < 3; ++i) {
    GameObject* card = offers->GetChild(i);
    offerTexts->captions[i] = TextOf(card->Find("Caption"));
    offerTexts->subCaptions[i] = TextOf(card->Find("SubCaption"));
  }
  offerTexts->prices = {TextOf(offers->Find("Offer0/Price/Count")),
                        TextOf(offers->Find("Offer1/Price/Count"))};
  offerTexts->freeLabel = TextOf(offers->Find("Offer2/Price"));
  auto* waitText = boardObject->AddComponent<PleaseWaitOverlay>();
  waitText->overlay = wait;
  waitText->label = TextOf(wait);
  BuildPhotoViewer(scene, photo->GetComponent<Button>(),
                   boardObject->AddComponent<PhotoButtonReturn>());
  Services(scene);

  offerButtons[0]->onClick.AddListener([hints] { hints->ForBigHint(1); });
  offerButtons[1]->onClick.AddListener([hints] { hints->ForBigHint(0); });
  offerButtons[2]->onClick.AddListener([hints] { hints->Shuffle(); });
}

}  // namespace scenes
