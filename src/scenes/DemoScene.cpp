/*
 * Builds a demo screen with a title, a status line, a sound toggle and a scrolling grid of 48
 * letter tiles. A tile click plays a short scale animation, flips the tile's colour and reports
 * its letter to one shared controller, which keeps the press count and rewrites the status line.
 * The controller's text pointer has to be set before the first click, because it is used without a
 * null check.
 */
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/Scenes.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {
using namespace platform;

// Counts presses on the demo tiles and shows a message two seconds after the first one.
class DemoController : public Component {
 public:
  Text* status = nullptr;
  int presses = 0;
  void Pressed(const std::string& label) {
    ++presses;
    status->text = "pressed " + label + " (" + std::to_string(presses) + ")";
    // Testing for exactly 1 starts the coroutine once per controller, so later presses neither
    // restart nor extend the wait.
    if (presses == 1) StartCoroutine(Later());
  }
  // Overwrites whatever the status shows when the wait ends: a press at 1.5 seconds stays readable
  // for about half a second.
  Routine Later() {
    co_await Wait(2.0);
    status->text = "two seconds after the first press";
  }
};

// The second tween starts at the time and scale where the first ends (0.07, 0.88), so the tile
// shrinks and returns to 1 without a jump. The clip name must match the one passed to Play.
std::shared_ptr<AnimationClip> PressClip() {
  return AnimationClip::Make(
      "TextTile1", {Tween::Scale(0, 0.07f, 1, 0.88f), Tween::Scale(0.07f, 0.12f, 0.88f, 1)});
}
}  // namespace

void BuildDemoScene(Scene& scene) {
  auto* bg = scene.CreateObject("Background");
  bg->rect.Stretch();
  theme::Fill(*bg, theme::kBackground, 0);

  auto* title = scene.CreateObject("Title");
  title->rect.Band(80, 140, 60, 60);
  theme::Label(*title, "Brivolan", theme::kTitle, theme::kWhiteText, FontFace::Title);

  auto* controller = scene.CreateObject("Demo")->AddComponent<DemoController>();
  auto* status = scene.CreateObject("Status");
  status->rect.Band(240, 90, 60, 60);
  controller->status = theme::Label(*status, "tap a tile", theme::kText, theme::kWhiteText);

  auto* toggleObj = scene.CreateObject("SoundToggle");
  toggleObj->rect.Band(360, 110, 60, 60);
  theme::Fill(*toggleObj, theme::kPanel, theme::kRadius, 6);
  auto* toggle = toggleObj->AddComponent<Toggle>();
  toggle->allowSwitchOff = true;
  auto* toggleText = theme::AddLabel(*toggleObj, "Text", "sound on");
  // Changes only the caption.
  toggle->onValueChanged.AddListener(
      [toggleText](bool on) { toggleText->text = on ? "sound on" : "sound off"; });

  auto* scrollObj = scene.CreateObject("Scroll");
  scrollObj->rect.Stretch(60, 520, 60, 300);
  theme::Fill(*scrollObj, theme::kPanelSoft, theme::kRadiusLarge);
  auto* scroll = scrollObj->AddComponent<ScrollRect>();
  auto* grid = scrollObj->CreateChild("Grid");
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->cellSize = {136, 136};
  layout->constraintCount = 6;
  layout->padding = {24, 24, 24, 24};
  scroll->content = grid;
  const char* letters[] = {"А", "Б", "É", "Ü", "Ñ", "Ç", "K", "O", "T", "Ж", "Я", "Ø"};
  for (int i = 0; i < 48; ++i) {
    auto* tile = grid->CreateChild("Tile" + std::to_string(i));
    auto* img = theme::Fill(*tile, theme::kPanel, theme::kRadius, 6);
    auto* button = tile->AddComponent<Button>();
    // The modulo repeats the 12 letters four times, so tile 13 gets "Б"; keep it equal to the
    // array length.
    std::string label = letters[i % 12];
    theme::AddLabel(*tile, "Text", label, theme::kTextLarge, theme::kInk, FontFace::Tile);
    auto* anim = tile->AddComponent<Animation>();
    anim->AddClip(PressClip());
    // Captures are copies because these locals end with each iteration.
    button->onClick.AddListener([controller, anim, img, label] {
      anim->Play("TextTile1");
      // The image's current colour is the only record of the tile's state, so a second press
      // restores the panel colour.
      img->color = img->color == theme::kAccent ? theme::kPanel : theme::kAccent;
      controller->Pressed(label);
    });
  }

  auto* quit = scene.CreateObject("Play");
  quit->rect.Band(140, 150, 200, 200, true);
  theme::MakeButton(*quit, "PLAY");
}

}  // namespace scenes
