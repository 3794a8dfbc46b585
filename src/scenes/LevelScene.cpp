// Scene 1: the level selection, a scrolling grid of the 21 level buttons.
#include "localisation/GameTables.h"
#include "menus/LevelButton.h"
#include "menus/LevelSelection.h"
#include "menus/SceneChanger.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/Icons.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"
#include "scenes/Theme.h"
#include "windows/PleaseWaitOverlay.h"

namespace scenes {
using namespace platform;

namespace {
// Shared by the button template and the grid, which must agree on it. Three columns take 3 * 312 +
// 2 * 36 = 1008 units of width.
constexpr Vec2 kCell{312, 420};

// Shows the level number on a button whose level has no picture in the content.
class PicturePlaceholder : public Component {
 public:
  // All three are set by the template before Start runs. Start uses them without a null check,
  // though the item's own picture and lock may be null.
  LevelButton* item = nullptr;
  GameObject* mark = nullptr;
  Text* number = nullptr;
  // Looks once at the level, sprite and lock as they stand at this moment, so the button must have
  // been filled in before. A sprite or a lock changed later does not update the number.
  void Start() override {
    // A locked level shows its lock alone.
    const bool missing = !item->picture || !item->picture->sprite;
    mark->SetActive(missing && !(item->lock && item->lock->activeSelf()));
    if (missing) {
      // Levels count from 0, so level 0 reads "1". The text is written even when the lock hides
      // it, ready for the mark to be shown.
      number->text = std::to_string(item->level + 1);
    } else {
      item->picture->color = Color::White();  // the picture as it is, not tinted like the stand-in
    }
  }
};

// The builder captures nothing, so it stays valid after this function has returned. It hands each
// part to the LevelButton as it makes it; texts stay empty and state marks hidden until the level
// is known.
Prefab LevelButtonTemplate() {
  return Prefab{
      "LevelButton", [](GameObject& root) {
        root.rect.Place({0, 0}, {0, 0}, kCell, {0, 0});
        auto* item = root.AddComponent<LevelButton>();
        item->background = theme::Fill(root, theme::kAccent, theme::kRadiusLarge, 10);
        item->button = root.AddComponent<Button>();
        // A press does nothing until other code makes the button interactable, so a button not yet
        // set up cannot open a level.
        item->button->interactable = false;

        // The caption first, so that the button reads as its caption.
        auto* caption = root.CreateChild("Caption");
        // Measured from the lower edge, the caption takes 78 to 144 and the progress bar further
        // down takes 34 to 60, which keeps the two apart.
        caption->rect.Band(78, 66, 16, 16, true);
        item->caption =
            theme::Label(*caption, "", theme::kText, theme::kWhiteText, FontFace::Title);
        item->caption->bold = true;

        auto* frame = root.CreateChild("Picture");
        frame->rect.Stretch(18, 18, 18, 136);
        // The faint white is the tile seen when there is no picture. PicturePlaceholder puts the
        // colour back to full white when a sprite is present; without that the picture would show
        // at 22 per cent.
        item->picture = theme::Fill(*frame, Color{1, 1, 1, 0.22f}, theme::kRadius);
        item->picture->fit = ImageFit::Cover;
        // The picture covers much of the button, so it must let presses through to the Button on
        // the root. The overlay, lock shade and check mark do the same.
        item->picture->raycastTarget = false;

        auto* placeholder = frame->CreateChild("Placeholder");
        placeholder->rect.Stretch();
        auto* number = theme::Label(*placeholder, "", 150, theme::kWhiteText, FontFace::Title);
        number->bold = true;
        auto* holder = root.AddComponent<PicturePlaceholder>();
        holder->item = item;
        holder->mark = placeholder;
        holder->number = number;

        // The open level's highlight: a ring round the button.
        auto* overlay = root.CreateChild("Overlay");
        // Negative insets push the ring 10 units beyond the button on every side, and the corner
        // radius grows by the same 10 so that the curves stay parallel.
        overlay->rect.Stretch(-10, -10, -10, -10);
        item->overlay = theme::Fill(*overlay, theme::kWhiteText, theme::kRadiusLarge + 10);
        item->overlay->outline = 9;
        item->overlay->raycastTarget = false;

        // Made after the placeholder in the same frame, so that its shade lies over the picture
        // area and not over the caption or the progress bar.
        auto* lock = frame->CreateChild("Lock");
        lock->rect.Stretch();
        theme::Fill(*lock, Color{0.06f, 0.08f, 0.15f, 0.55f}, theme::kRadius)->raycastTarget =
            false;
        auto* padlock = lock->CreateChild("Padlock");
        padlock->rect.Place({0.5f, 0.5f}, {0, 0}, {150, 150});
        icons::Add(*padlock, "Icon", icons::Kind::Lock, theme::kWhiteText);
        lock->SetActive(false);
        item->lock = lock;

        auto* check = root.CreateChild("Check");
        check->rect.Place({1, 0}, {-4, 4}, {86, 86}, {1, 0});
        // The radius 43 is half of the side of 86, which turns the square into a disc.
        item->checkMark = theme::Fill(*check, theme::kPositive, 43, 4);
        item->checkMark->raycastTarget = false;
        icons::Add(*check, "Icon", icons::Kind::Check, theme::kWhiteText)
            ->gameObject()
            ->rect.Stretch(10, 10, 10, 10);
        check->SetActive(false);

        auto* slider = root.CreateChild("Slider");
        slider->rect.Band(34, 26, 34, 34, true);
        item->progress = slider->AddComponent<Slider>();
        item->progress->backColor = Color{1, 1, 1, 0.35f};
        item->progress->fillColor = theme::kWhiteText;
      }};
}
}  // namespace

void BuildLevelScene(Scene& scene) {
  Backdrop(scene);
  // Made first because the back button's listener captures the pointer. The changer belongs to the
  // same scene as the button, so the pointer holds as long as the button can be pressed.
  auto* loader = scene.CreateObject("Loader")->AddComponent<SceneChanger>();

  auto* top = scene.CreateObject("TopBar");
  top->rect.Band(40, 140, 40, 40);
  auto* back = top->CreateChild("Back");
  back->rect.Place({0, 0.5f}, {0, 0}, {theme::kMinTouch, theme::kMinTouch}, {0, 0.5f});
  theme::MakeButton(*back, "", theme::kPanel, theme::kInk, theme::kTitle)
      ->onClick.AddListener([loader] { loader->Load(GameScene::Language); });
  icons::Add(*back, "Icon", icons::Kind::Back, theme::kInk)
      ->gameObject()
      ->rect.Stretch(22, 22, 22, 22);
  auto* title = top->CreateChild("Title");
  title->rect.Stretch(160, 0, 160, 0);
  auto* titleText = theme::Label(*title, "", theme::kTextLarge, theme::kWhiteText, FontFace::Title);
  titleText->bold = true;

  auto* viewport = scene.CreateObject("Levels");
  // The list starts at 210, below the top bar, which ends at 40 + 140 = 180. Clipping keeps
  // buttons scrolled upwards from showing over that bar.
  viewport->rect.Stretch(0, 210, 0, 0);
  viewport->clipsChildren = true;
  auto* scroll = viewport->AddComponent<ScrollRect>();
  auto* content = viewport->CreateChild("LContent");
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->cellSize = kCell;
  grid->spacing = {36, 44};
  grid->constraintCount = 3;
  grid->padding = {0, 30, 0, 80};
  scroll->content = content;

  // Created after the top bar and the list so that the please-wait shade covers both.
  auto* overlays = scene.CreateObject("Overlays");
  overlays->rect.Stretch();
  PleaseWaitOverlay* wait = PleaseWait(*overlays);

  auto* levels = scene.CreateObject("LevelSelection")->AddComponent<LevelSelection>();
  levels->list = content;
  levels->buttonTemplate = LevelButtonTemplate();
  levels->pleaseWait = wait->overlay;
  levels->title = titleText;
  // The count is set before the loop below, which reads it to append one picture per level; the
  // index in the list is the level's number.
  levels->levelCount = LevelSelection::kMaxLevels;
  // Deep enough for the white caption on them.
  levels->buttonColors = {Color::Hex(0xb85832), Color::Hex(0x6a4ee0), Color::Hex(0x168279),
                          Color::Hex(0x3272d1)};
  for (int a = 0; a < levels->levelCount; ++a)
    levels->pictures.push_back(LevelSelection::LevelPicture(a));

  Services(scene);
  ClickOnEveryControl(scene);
}

}  // namespace scenes
