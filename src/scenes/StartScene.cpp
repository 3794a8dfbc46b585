// Scene 3: the start screen with the play button, the language button, the tile-size choice,
// the sound toggle, moving the progress to another phone or browser, the link to the maker's
// other games, the credits and, once every level is done, the progress reset.
#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/AccessibilityChoices.h"
#include "menus/CreditsWindow.h"
#include "menus/ProgressTransfer.h"
#include "menus/ResetProgress.h"
#include "menus/SceneChanger.h"
#include "menus/StartScreenSettings.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/Icons.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"
#include "scenes/Theme.h"
#include "windows/MoreGames.h"
#include "windows/SoundToggle.h"
#include "windows/WindowControls.h"

namespace scenes {
using namespace platform;

namespace {
// The index wraps around the table, so an index equal to the table's size gives the first colour
// again instead of reading past the end.
Color TileColour(int i) {
  const auto& c = GameTables::tileColors[static_cast<size_t>(i) % GameTables::tileColors.size()];
  return Color{c.r, c.g, c.b, c.a};
}

// The game's name on letter tiles, like the board's.
void Logo(Scene& scene) {
  auto* logo = scene.CreateObject("Logo");
  // Eight tiles of 112 and seven gaps of 14 make 994, which just fits the 1000 left between the
  // two margins of 40 on a screen 1080 wide. A wider tile or gap, or a ninth letter, would no
  // longer fit.
  logo->rect.Band(90, 130, 40, 40);
  auto* row = logo->AddComponent<LinearLayoutGroup>();
  row->spacing = 14;
  const char* letters[] = {"B", "R", "I", "V", "O", "L", "A", "N"};
  const int order[] = {3, 1, 0, 4, 2, 7, 5, 6};
  for (int i = 0; i < 8; ++i) {
    auto* tile = logo->CreateChild(std::string("Tile") + letters[i]);
    tile->rect.Place({0, 0}, {0, 0}, {112, 120}, {0, 0});
    theme::Fill(*tile, TileColour(order[i]), theme::kRadiusSmall, 8);
    // The ink is worked out from the tile's own fill, so a change in the colour table needs no
    // change here.
    auto* t = theme::AddLabel(*tile, "Text", letters[i], 76, theme::InkOn(TileColour(order[i])),
                              FontFace::Tile);
    t->bold = true;
  }
}

// A choice card of the tile size: a preview of the tiles and the label under it.
Toggle* SizeCard(GameObject& parent, const std::string& name, int columns, float cell,
                 Text** label) {
  auto* card = parent.CreateChild(name);
  card->rect.Place({0, 0}, {0, 0}, {330, 320}, {0, 0});
  theme::Fill(*card, theme::kPanelSoft, theme::kRadius);
  auto* toggle = card->AddComponent<Toggle>();
  auto* preview = card->CreateChild("Preview");
  // The width of 230 holds both previews: three columns give 3 * 66 + 2 * 10 = 218, two columns
  // give 2 * 108 + 10 = 226. A larger cell needs a wider preview.
  preview->rect.Place({0.5f, 0}, {0, 26}, {230, 200}, {0.5f, 0});
  auto* grid = preview->AddComponent<GridLayoutGroup>();
  grid->cellSize = {cell, cell};
  grid->spacing = {10, 10};
  grid->constraintCount = columns;
  for (int i = 0; i < columns * columns; ++i) {
    auto* tile = preview->CreateChild("Tile" + std::to_string(i));
    // The corner radius grows with the tile, 13.2 for a cell of 66 and 21.6 for one of 108, so
    // that both sizes have the same shape.
    auto* img = theme::Fill(*tile, i == 1 ? theme::kAccent : theme::kPanel, cell / 5, 3);
    // The tiles lie on top of the card; if they took part in hit testing, a press on the preview
    // would land on them and not on the card's toggle.
    img->raycastTarget = false;
  }
  // The label is built empty and handed back through the out parameter, so that the caller can
  // pass it to the component that keeps the texts.
  auto* text = card->CreateChild("Label");
  text->rect.Band(16, 72, 16, 16, true);
  *label = theme::Label(*text, "", theme::kText, theme::kInk);
  (*label)->bold = true;
  auto* mark = card->CreateChild("Checkmark");
  // Negative insets push the ring 6 beyond the card on each side, so a card of 330 by 320 gets a
  // ring of 342 by 332. The ring's radius is larger by the same 6, which keeps its corners
  // parallel to the card's.
  mark->rect.Stretch(-6, -6, -6, -6);
  auto* ring = theme::Fill(*mark, theme::kAccent, theme::kRadius + 6);
  ring->outline = 10;
  ring->raycastTarget = false;
  auto* badge = mark->CreateChild("Badge");
  badge->rect.Place({1, 0}, {-10, 10}, {76, 76}, {1, 0});
  // A radius of 38 is half of the 76 side, which makes the badge a circle.
  theme::Fill(*badge, theme::kAccent, 38)->raycastTarget = false;
  icons::Add(*badge, "Icon", icons::Kind::Check, theme::kInk)
      ->gameObject()
      ->rect.Stretch(8, 8, 8, 8);
  // Ring and badge both hang under this one object, so the toggle has a single thing to show or
  // hide.
  toggle->checkmark = mark;
  return toggle;
}
// One row of the options window: its label on the left and a switch on the right, the whole
// row pressable. The knob sits left when off and right when on, so the state shows without its
// colour.
Toggle* OptionRow(GameObject& card, const std::string& name, float top, Text** label) {
  auto* row = card.CreateChild(name);
  row->rect.Band(top, 150, 50, 50);
  theme::Fill(*row, theme::kPanelSoft, theme::kRadius);
  auto* toggle = row->AddComponent<Toggle>();
  auto* caption = row->CreateChild("Label");
  // The right inset of 230 keeps the text clear of the switch: 160 for the track, 36 for its
  // margin and 34 of free space.
  caption->rect.Stretch(36, 10, 230, 10);
  *label = theme::Label(*caption, "", theme::kText, theme::kInk);
  (*label)->bold = true;
  (*label)->align = HAlign::Left;
  auto* track = row->CreateChild("Switch");
  track->rect.Place({1, 0.5f}, {-36, 0}, {160, 84}, {1, 0.5f});
  theme::Fill(*track, Color::Hex(0x8a93a8), 42)->raycastTarget = false;
  auto* knobOff = track->CreateChild("Knob");
  // The knob is 68 high in a track of 84, which leaves 8 above and below; the offset of 8 gives
  // the same gap at the end.
  knobOff->rect.Place({0, 0.5f}, {8, 0}, {68, 68}, {0, 0.5f});
  theme::Fill(*knobOff, theme::kPanel, 34, 3)->raycastTarget = false;
  // This part covers the whole track, grey fill and left knob included, and brings its own knob at
  // the right end. Showing or hiding it therefore changes colour and knob position together, and
  // nothing has to be moved. It must be created after the off knob, or that knob would be drawn
  // over it.
  auto* on = track->CreateChild("On");
  on->rect.Stretch();
  theme::Fill(*on, theme::kPositive, 42)->raycastTarget = false;
  auto* knobOn = on->CreateChild("Knob");
  knobOn->rect.Place({1, 0.5f}, {-8, 0}, {68, 68}, {1, 0.5f});
  theme::Fill(*knobOn, theme::kPanel, 34, 3)->raycastTarget = false;
  toggle->checkmark = on;
  return toggle;
}

// The reading and motion options: a button beside the sound toggle and its window.
void BuildAccessibilityOptions(Scene& scene, GameObject& bottomRow, GameObject& dialogs) {
  auto* open = bottomRow.CreateChild("Accessibility");
  open->rect.Place({0, 0}, {0, 0}, {140, 140}, {0, 0});
  auto* openButton = theme::MakeButton(*open, "Aa", theme::kPanel, theme::kInk, theme::kTextLarge);
  // Half of the 140 side, so the button is round in place of the usual rounded rectangle.
  open->GetComponent<Image>()->cornerRadius = 70;
  // The side insets set by MakeButton are 24, which would leave 92 of the 140 for the large text;
  // 8 leaves 124.
  Caption(openButton)->gameObject()->rect.Stretch(8, 8, 8, 8);

  const std::string clip = "problempurchase_anim";
  Dialog window = MakeDialog(dialogs, "AccessibilityWindow", 960, clip, true, false);
  auto* choices = scene.CreateObject("AccessibilityChoices")->AddComponent<AccessibilityChoices>();
  choices->window = window.window;
  choices->title = window.title;
  choices->openClip = clip;
  // The rows are 150 high and start 180 apart, at 200, 380 and 560, which leaves gaps of 30. A
  // further row would start at 740, and the window's height of 960 would have to grow to keep the
  // button below it clear.
  choices->largeText = OptionRow(*window.card, "LargeText", 200, &choices->largeTextLabel);
  choices->highContrast = OptionRow(*window.card, "HighContrast", 380, &choices->highContrastLabel);
  choices->reducedMotion =
      OptionRow(*window.card, "ReducedMotion", 560, &choices->reducedMotionLabel);
  auto* ok = DialogButton(window, "Ok", 50, theme::kAccent, theme::kInk, true);
  Caption(ok)->text = std::string(GameTables::ok[Languages::CurrentTableIndex()]);
  window.controls->backButton = ok;
  // Called once all three toggles are assigned; a new option has to be assigned above this line
  // too.
  choices->BindToggles();
  openButton->onClick.AddListener([choices] { choices->Open(); });
}

// Export and import of the progress: a row of two small, quiet buttons, and three windows (the
// code, the confirmation of an import, and how an import ended).
Button* RowButton(GameObject& row, const std::string& name) {
  auto* object = row.CreateChild(name);
  // Two buttons of 440 and the gap of 40 fill the row's width of 920 exactly.
  object->rect.Place({0, 0}, {0, 0}, {440, theme::kMinTouch}, {0, 0});
  auto* button =
      theme::MakeButton(*object, "", theme::kGlass, theme::kWhiteText, theme::kTextSmall);
  // MakeButton gives each button a shadow of 8; it is taken away here to keep these two flat.
  object->GetComponent<Image>()->shadow = 0;
  return button;
}

// Carries the two buttons from BuildTransferRow to BuildProgressTransfer. The work is split
// because the buttons have to exist before the windows that cover them, while their listeners need
// the component that is made after those windows.
struct TransferRow {
  Button* exportButton = nullptr;
  Button* importButton = nullptr;
};
TransferRow BuildTransferRow(Scene& scene) {
  auto* row = scene.CreateObject("Transfer");
  row->rect.Place({0.5f, 0}, {0, 1090}, {920, theme::kMinTouch}, {0.5f, 0});
  row->AddComponent<LinearLayoutGroup>()->spacing = 40;
  return {RowButton(*row, "Export"), RowButton(*row, "Import")};
}

// Builds the three windows first, then gives their parts to one ProgressTransfer component, and
// connects the buttons last. The component holds plain pointers into the scene, so a window part
// that is renamed or rebuilt here has to be assigned to it again.
void BuildProgressTransfer(Scene& scene, GameObject& dialogs, const TransferRow& row) {
  Button* exportButton = row.exportButton;
  Button* importButton = row.importButton;
  const std::string clip = "problempurchase_anim";
  Dialog code = MakeDialog(dialogs, "ExportWindow", 940, clip, true);
  code.body->gameObject()->rect.Band(180, 250, 60, 60);
  code.body->fontSize = theme::kTextSmall;
  auto* box = code.card->CreateChild("Code");
  // The parts of this window are stacked by hand, measured from the top: body 180 to 430, code box
  // 450 to 650, note 668 to 728. Making one of them taller means moving those below it.
  box->rect.Band(450, 200, 60, 60);
  theme::Fill(*box, theme::kPanelSoft, theme::kRadiusSmall);
  auto* codeLabel = box->CreateChild("Text");
  codeLabel->rect.Stretch(24, 20, 24, 20);
  auto* codeText = theme::Label(*codeLabel, "", 34, theme::kInk);
  codeText->minSize = 18;
  auto* note = code.card->CreateChild("Note");
  note->rect.Band(668, 60, 60, 60);
  auto* copied = theme::Label(*note, "", theme::kTextSmall, theme::kPositive);
  copied->bold = true;
  auto* codeClose = DialogButton(code, "Ok", 50, theme::kAccent, theme::kInk, true);
  code.controls->backButton = codeClose;

  Dialog confirm = MakeDialog(dialogs, "ImportWindow", 1120, clip, true);
  confirm.body->gameObject()->rect.Stretch(60, 180, 60, 360);  // above the two buttons
  // The button that overwrites the progress is in the negative colour and sits apart from the
  // quiet one, which takes the place at the bottom where the other windows have their only button.
  auto* replace = DialogButton(confirm, "Ok", 200, theme::kNegative, theme::kWhiteText, true);
  auto* keep = DialogButton(confirm, "Cancel", 50, theme::kPanelSoft, theme::kInk, true);
  // The caption is emptied and a cross drawn in its place, so this button has no text that depends
  // on the language.
  Caption(keep)->text.clear();
  icons::Add(*keep->gameObject(), "Icon", icons::Kind::Close, theme::kInk)
      ->gameObject()
      ->rect.Stretch(0, 26, 0, 26);
  // Going back counts as declining: it is tied to the button that cancels the import, not to the
  // one that replaces the progress.
  confirm.controls->backButton = keep;

  Dialog message = MakeDialog(dialogs, "ImportMessage", 760, clip, true);
  // With a single button 200 at the bottom is enough; the window above needs 360 for its two.
  message.body->gameObject()->rect.Stretch(60, 180, 60, 200);
  auto* messageClose = DialogButton(message, "Ok", 50, theme::kAccent, theme::kInk, true);
  message.controls->backButton = messageClose;

  auto* transfer = scene.CreateObject("ProgressTransfer")->AddComponent<ProgressTransfer>();
  // The two buttons were built with empty captions; their labels are handed over here along with
  // the windows' texts.
  transfer->exportLabel = Caption(exportButton);
  transfer->importLabel = Caption(importButton);
  transfer->exportWindow = code.window;
  transfer->exportTitle = code.title;
  transfer->exportText = code.body;
  transfer->codeBox = box;
  transfer->codeText = codeText;
  transfer->copiedNote = copied;
  transfer->exportCloseLabel = Caption(codeClose);
  transfer->confirmWindow = confirm.window;
  transfer->confirmTitle = confirm.title;
  transfer->confirmText = confirm.body;
  transfer->confirmLabel = Caption(replace);
  transfer->messageWindow = message.window;
  transfer->messageTitle = message.title;
  transfer->messageText = message.body;
  transfer->messageCloseLabel = Caption(messageClose);
  transfer->openClip = clip;

  // The buttons only pass the press on. Which window opens or closes next is decided in the
  // component, so the order of the steps is not to be found here.
  exportButton->onClick.AddListener([transfer] { transfer->ShowExport(); });
  importButton->onClick.AddListener([transfer] { transfer->StartImport(); });
  codeClose->onClick.AddListener([transfer] { transfer->CloseExport(); });
  replace->onClick.AddListener([transfer] { transfer->ConfirmImport(); });
  keep->onClick.AddListener([transfer] { transfer->CancelImport(); });
  messageClose->onClick.AddListener([transfer] { transfer->CloseMessage(); });
}
// The credits: a quiet button under the progress row (made before the windows, which cover
// it)...
Button* CreditsButton(Scene& scene) {
  auto* open = scene.CreateObject("Credits");
  // The transfer row ends at 1090 + 130 = 1220, so this button starts 30 below it.
  open->rect.Place({0.5f, 0}, {0, 1250}, {440, theme::kMinTouch}, {0.5f, 0});
  auto* button = theme::MakeButton(*open, "", theme::kGlass, theme::kWhiteText, theme::kTextSmall);
  open->GetComponent<Image>()->shadow = 0;
  return button;
}

// ...and the scrollable window of every asset it opens.
void BuildCredits(Scene& scene, GameObject& dialogs, Button* openButton) {
  const std::string clip = "problempurchase_anim";
  Dialog d = MakeDialog(dialogs, "CreditsWindow", 1640, clip, true, false);
  auto* viewport = d.card->CreateChild("List");
  // The list takes the space between the title and the closing button; entries beyond it are
  // reached by scrolling.
  viewport->rect.Stretch(40, 176, 40, 200);
  auto* scroll = viewport->AddComponent<ScrollRect>();
  auto* entries = viewport->CreateChild("Entries");
  auto* column = entries->AddComponent<LinearLayoutGroup>();
  column->vertical = true;
  // The entries keep their full size even when together they are longer than the viewport; the
  // scroll area then moves the column as its content.
  column->shrinkToFit = false;
  column->spacing = 10;
  column->padding = {0, 8, 0, 24};
  scroll->content = entries;
  auto* close = DialogButton(d, "Ok", 50, theme::kAccent, theme::kInk, true);
  d.controls->backButton = close;

  auto* credits = scene.CreateObject("CreditsList")->AddComponent<CreditsWindow>();
  credits->window = d.window;
  credits->title = d.title;
  credits->buttonLabel = Caption(openButton);
  credits->closeLabel = Caption(close);
  credits->list = entries;
  credits->scroll = scroll;
  credits->openClip = clip;
  // These three figures describe the entry template below and have to change along with it. The
  // heading starts at 8 and is 46 high, so it ends at 54, which is also where the body starts. The
  // line height of 34 goes with the body's text size of 28.
  credits->headingHeight = 54;
  credits->bodyLineHeight = 34;
  credits->charsPerLine = 54;
  // The template is a function that fills in an empty root object, so the colours it reads are
  // those in force when an entry is made, and both texts start out empty.
  credits->entryTemplate = Prefab{"Entry", [](GameObject& root) {
                                    root.rect.Place({0, 0}, {0, 0}, {820, 100}, {0, 0});
                                    theme::Fill(root, theme::kPanelSoft, theme::kRadiusSmall);
                                    auto* heading = root.CreateChild("Heading");
                                    heading->rect.Band(8, 46, 20, 20);
                                    auto* h = theme::Label(*heading, "", 32, theme::kInk);
                                    h->bold = true;
                                    h->align = HAlign::Left;
                                    auto* body = root.CreateChild("Body");
                                    body->rect.Stretch(20, 54, 20, 10);
                                    auto* b = theme::Label(*body, "", 28, theme::kInkSoft);
                                    b->align = HAlign::Left;
                                    b->valign = VAlign::Top;
                                  }};
  openButton->onClick.AddListener([credits] { credits->Open(); });
}
}  // namespace

// Builds the page from back to front: backdrop and logo, then the controls, then the windows over
// them. The two components made first, loader and screen, collect labels and listeners as the
// controls appear. From the top the column runs play 250 to 420, tile size 460 to 900, bottom row
// 930 to 1070, transfer 1090 to 1220, credits 1250 to 1380 and reset 1410 to 1540, so a taller
// piece pushes all those below it.
void BuildStartScene(Scene& scene) {
  Backdrop(scene);
  Logo(scene);
  auto* loader = scene.CreateObject("Loader")->AddComponent<SceneChanger>();
  auto* screen = scene.CreateObject("PlayScene")->AddComponent<StartScreenSettings>();

  auto* play = scene.CreateObject("Play");
  play->rect.Place({0.5f, 0}, {0, 250}, {680, 170}, {0.5f, 0});
  auto* playButton = theme::MakeButton(*play, "", theme::kAccent, theme::kInk, theme::kTitle);
  // Relies on MakeButton naming its label "Text"; the lookup here and those for the language and
  // reset buttons break if that name changes.
  screen->playLabel = play->Find("Text")->GetComponent<Text>();
  playButton->onClick.AddListener([loader] { loader->Load(GameScene::LevelSelection); });

  auto* sizes = scene.CreateObject("TileSize");
  sizes->rect.Place({0.5f, 0}, {0, 460}, {920, 440}, {0.5f, 0});
  theme::Fill(*sizes, theme::kPanel, theme::kRadiusLarge, 14);
  auto* caption = sizes->CreateChild("Caption");
  caption->rect.Band(16, 84, 40, 40);
  screen->chooseSizeLabel = theme::Label(*caption, "", theme::kText, theme::kInkSoft);
  auto* cards = sizes->CreateChild("Cards");
  // Two cards of 330 and the gap of 48 take 708 of the 840 available, and the band ends at 104 +
  // 320 = 424, inside the panel's 440.
  cards->rect.Band(104, 320, 40, 40);
  auto* cardRow = cards->AddComponent<LinearLayoutGroup>();
  cardRow->spacing = 48;
  screen->standardToggle = SizeCard(*cards, "Standard", 3, 66, &screen->standardLabel);
  screen->bigToggle = SizeCard(*cards, "Big", 2, 108, &screen->bigLabel);

  auto* bottom = scene.CreateObject("Bottom");
  // The width is used up: 560 for the language, 140 each for the sound and the accessibility
  // button, and two gaps of 40 make 920. The third button is added near the end, by
  // BuildAccessibilityOptions.
  bottom->rect.Place({0.5f, 0}, {0, 930}, {920, 140}, {0.5f, 0});
  auto* bottomRow = bottom->AddComponent<LinearLayoutGroup>();
  bottomRow->spacing = 40;
  auto* lang = bottom->CreateChild("Language");
  lang->rect.Place({0, 0}, {0, 0}, {560, 140}, {0, 0});
  auto* langButton = theme::MakeButton(*lang, "", theme::kPanel, theme::kInk, theme::kTextLarge);
  screen->languageLabel = lang->Find("Text")->GetComponent<Text>();
  // Comes after both size toggles and their labels have been assigned above.
  screen->BindToggles();
  langButton->onClick.AddListener([loader] { loader->LoadLanguageScene(); });

  auto* sound = bottom->CreateChild("Sound");
  sound->rect.Place({0, 0}, {0, 0}, {140, 140}, {0, 0});
  theme::Fill(*sound, theme::kPanel, 70, 8);
  auto* soundButton = sound->AddComponent<Button>();
  // Both states are built in full at the same place, and SoundToggle is given the two objects to
  // choose between. An inset of 14 leaves 112 of the 140, so the radius of 56 makes a circle.
  auto* on = sound->CreateChild("On");
  on->rect.Stretch(14, 14, 14, 14);
  theme::Fill(*on, theme::kPositive, 56)->raycastTarget = false;
  icons::Add(*on, "Icon", icons::Kind::SoundOn, theme::kWhiteText)
      ->gameObject()
      ->rect.Stretch(14, 14, 14, 14);
  auto* off = sound->CreateChild("Off");
  off->rect.Stretch(14, 14, 14, 14);
  theme::Fill(*off, Color::Hex(0xc5cad6), 56)->raycastTarget = false;
  icons::Add(*off, "Icon", icons::Kind::SoundOff, theme::kInkSoft)
      ->gameObject()
      ->rect.Stretch(14, 14, 14, 14);
  auto* toggle = sound->AddComponent<SoundToggle>();
  toggle->onIndicator = on;
  toggle->offIndicator = off;
  soundButton->onClick.AddListener([toggle] { toggle->Toggle(); });

  const TransferRow transferRow = BuildTransferRow(scene);

  auto* more = scene.CreateObject("MoreGames");
  // Anchored to the bottom edge, unlike the column above, so on a taller screen the gap between
  // them grows.
  more->rect.Place({0.5f, 1}, {0, -30}, {700, theme::kMinTouch}, {0.5f, 1});
  auto* moreButton = more->AddComponent<Button>();
  theme::Fill(*more, Color{1, 1, 1, 0.12f}, 55);
  auto* games = more->AddComponent<MoreGames>();
  games->label = theme::AddLabel(*more, "Text", "", theme::kText, theme::kWhiteText);
  moreButton->onClick.AddListener([games] { games->OpenDeveloperPage(); });

  Button* creditsButton = CreditsButton(scene);

  // The reset: a button that shows once every level is done, and its confirmation.
  auto* reset = scene.CreateObject("ResetButton");
  reset->rect.Place({0.5f, 0}, {0, 1410}, {420, theme::kMinTouch}, {0.5f, 0});
  auto* resetButton =
      theme::MakeButton(*reset, "", theme::kNegative, theme::kWhiteText, theme::kText);
  auto* resetAnim = reset->AddComponent<Animation>();
  // The button appears by growing from 0.4 to full size in 0.35 seconds, overshooting slightly,
  // while it fades in within the first 0.2.
  resetAnim->AddClip(AnimationClip::Make(
      "ResetButtonStart",
      {Tween::Scale(0, 0.35f, 0.4f, 1, Ease::OutBack), Tween::Alpha(0, 0.2f, 0, 1)}));
  auto stop = AnimationClip::Make("ResetButtonStop", {Tween::Scale(0, 0.25f, 1, 0.3f, Ease::InQuad),
                                                      Tween::Alpha(0, 0.25f, 1, 0)});
  resetAnim->AddClip(stop);
  // Hiding waits for the end of the closing clip; switching the object off at its start would cut
  // the animation short. The name compared here must stay the same as the clip's, and the end of
  // the opening clip leaves the button visible.
  resetAnim->onClipEnd = [reset](const std::string& clip) {
    if (clip == "ResetButtonStop") reset->SetActive(false);
  };
  // Only switched off, not left out: its label is still looked up and handed over further down.
  reset->SetActive(false);

  // Made after the page's controls, so that the windows placed in it are drawn over them. A
  // control created later directly in the scene would lie on top of an open window.
  auto* dialogs = scene.CreateObject("Windows");
  dialogs->rect.Stretch();
  Dialog confirm = MakeDialog(*dialogs, "ResetWindow", 860, "problempurchase_anim", true);
  confirm.body->gameObject()->rect.Stretch(60, 190, 60, 360);  // above the two buttons
  confirm.body->fontSize = theme::kTextLarge;
  confirm.body->bold = true;
  confirm.body->color = theme::kNegative;
  auto* okButton = DialogButton(confirm, "Ok", 200, theme::kNegative, theme::kWhiteText, true);
  auto* cancel = DialogButton(confirm, "Cancel", 50, theme::kPanelSoft, theme::kInk, true);
  Caption(cancel)->text.clear();
  icons::Add(*cancel->gameObject(), "Icon", icons::Kind::Close, theme::kInk)
      ->gameObject()
      ->rect.Stretch(0, 26, 0, 26);
  // Going back leads to the cancel button, so it cannot erase the progress.
  confirm.controls->backButton = cancel;

  // On an object of its own: the button it offers starts hidden.
  auto* progress = scene.CreateObject("ResetProgress")->AddComponent<ResetProgress>();
  progress->resetButton = reset;
  progress->confirmWindow = confirm.window;
  progress->buttonLabel = reset->Find("Text")->GetComponent<Text>();
  progress->title = confirm.title;
  progress->warning = confirm.body;
  progress->confirmLabel = Caption(okButton);
  // Levels are numbered 0 to 20, so 21 means all of them; the figure has to follow the number of
  // levels.
  progress->offeredFromLevels = 21;
  resetButton->onClick.AddListener([progress] { progress->ShowConfirmation(); });
  okButton->onClick.AddListener([progress] { progress->ClearProgress(); });

  BuildProgressTransfer(scene, *dialogs, transferRow);
  BuildAccessibilityOptions(scene, *bottom, *dialogs);
  BuildCredits(scene, *dialogs, creditsButton);

  Services(scene);
  // Kept last, so that every control built above already exists when it goes through the scene.
  ClickOnEveryControl(scene);
}

}  // namespace scenes
