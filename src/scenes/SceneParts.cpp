/*
 * Assembles the objects that scenes have in common and wires them by raw pointers captured in
 * listeners, which relies on the captured components living in the same scene as the controls that
 * use them. Windows are built complete and then hidden. Closing with a clip takes two steps: the
 * press starts the clip, and the animation's end callback closes the window. ClickOnEveryControl
 * walks the finished tree, so it has to follow all the other building calls.
 */
#include "scenes/SceneParts.h"

#include <vector>

#include "menus/BackKey.h"
#include "menus/SceneChanger.h"
#include "platform/ui/Audio.h"
#include "platform/ui/Layout.h"
#include "scenes/Theme.h"
#include "windows/ClickSound.h"
#include "windows/FeedbackSounds.h"
#include "windows/KeptSoundObject.h"
#include "windows/PhotoButtonReturn.h"
#include "windows/PhotoViewer.h"
#include "windows/PleaseWaitOverlay.h"
#include "windows/WindowControls.h"

namespace scenes {
using namespace platform;

// Walks the tree with its own stack instead of recursion and does not ask whether an object is
// active, so the buttons of hidden dialogs get their click too. A second call would add a second
// listener to each control and play the sound twice.
void ClickOnEveryControl(Scene& scene) {
  std::vector<GameObject*> pending{scene.root()};
  while (!pending.empty()) {
    GameObject* object = pending.back();
    pending.pop_back();
    if (auto* button = object->GetComponent<Button>())
      button->onClick.AddListener([] { ClickSound::PlayBySavedSetting(); });
    if (auto* toggle = object->GetComponent<Toggle>())
      toggle->onValueChanged.AddListener([](bool) { ClickSound::PlayBySavedSetting(); });
    for (int i = 0; i < object->childCount(); ++i) pending.push_back(object->GetChild(i));
  }
}

void Backdrop(Scene& scene) {
  auto* bg = scene.CreateObject("Background");
  bg->rect.Stretch();
  theme::Fill(*bg, theme::kBackground, 0);
  struct Spot {
    Vec2 anchor, position;
    float size;
    float alpha;
  };
  // Each spot is centred on a point given from one corner of the screen. The first sits at (80,
  // 120) with a radius of 310, so it runs over the left and top edges and shows only in part.
  const Spot spots[] = {{{0, 0}, {80, 120}, 620, 0.10f},
                        {{1, 0}, {-40, 560}, 420, 0.07f},
                        {{0, 1}, {160, -300}, 520, 0.06f},
                        {{1, 1}, {-120, -80}, 700, 0.08f}};
  int i = 0;
  for (const Spot& s : spots) {
    auto* spot = bg->CreateChild("Spot" + std::to_string(i++));
    spot->rect.Place(s.anchor, s.position, {s.size, s.size});
    // A corner radius of half the side makes the square a circle.
    auto* img = theme::Fill(*spot, Color{1, 1, 1, s.alpha}, s.size / 2);
    img->raycastTarget = false;
  }
}

// The object has no size and draws nothing; it only carries components. The returned SceneChanger
// is for callers that wire buttons to scene changes.
SceneChanger* Services(Scene& scene) {
  auto* services = scene.CreateObject("Services");
  services->rect.Place({0, 0}, {0, 0}, {0, 0});
  services->AddComponent<BackKey>();
  services->AddComponent<ClickSound>();
  return services->AddComponent<SceneChanger>();
}

void SoundObject(Scene& scene) {
  auto* sound = scene.CreateObject(ClickSound::kSoundObject);
  sound->rect.Place({0, 0}, {0, 0}, {0, 0});
  // The click's source sits on the object itself, while every other sound has a named child. For
  // the feedback sounds the child's name is also the file name under sounds/, so renaming one of
  // those constants requires renaming its file.
  sound->AddComponent<AudioSource>()->clip = "sounds/click";
  auto* complete = sound->CreateChild("complete");
  complete->AddComponent<AudioSource>()->clip = "sounds/complete";
  for (const char* name : {FeedbackSounds::kError, FeedbackSounds::kSolve, FeedbackSounds::kCoin,
                           FeedbackSounds::kCelebrate})
    sound->CreateChild(name)->AddComponent<AudioSource>()->clip = std::string("sounds/") + name;
  sound->AddComponent<KeptSoundObject>();
}

// Looks the object up at each call, because it may have been built by an earlier scene. If the
// object, its child or the source is missing, nothing plays.
void PlayCompleteSound() {
  GameObject* sound = FindObject(ClickSound::kSoundObject);
  GameObject* complete = sound ? sound->Find("complete") : nullptr;
  if (auto* source = complete ? complete->GetComponent<AudioSource>() : nullptr) source->Play();
}

// The fade is over at 0.18, before the scale settles at 0.28, so the slight overshoot of OutBack
// is seen at full opacity.
std::shared_ptr<AnimationClip> PopClip(const std::string& name) {
  return AnimationClip::Make(
      name, {Tween::Scale(0, 0.28f, 0.82f, 1, Ease::OutBack), Tween::Alpha(0, 0.18f, 0, 1)});
}

Dialog MakeDialog(GameObject& parent, const std::string& name, float height,
                  const std::string& openClip, bool closingClip, bool withBody) {
  Dialog d;
  d.window = parent.CreateChild(name);
  d.window->rect.Stretch();
  theme::Fill(*d.window, theme::kShade, 0);  // stops presses on what lies beneath
  d.controls = d.window->AddComponent<WindowControls>();
  d.controls->window = d.window;

  d.card = d.window->CreateChild("Card");
  d.card->rect.Place({0.5f, 0.5f}, {0, 0}, {900, height});
  theme::Fill(*d.card, theme::kPanel, theme::kRadiusLarge, 18);
  // Heights on the card: the head takes 0 to 150, the rule 150 to 156, and the body starts at 190
  // and stops 200 above the lower edge, leaving that strip for the buttons.
  auto* head = d.card->CreateChild("Head");
  head->rect.Band(0, 150, 0, 0);
  d.title = theme::Label(*head, "", theme::kTitle * 0.8f, theme::kInk, FontFace::Title);
  d.title->bold = true;
  auto* rule = d.card->CreateChild("Rule");
  rule->rect.Band(150, 6, 120, 120);
  theme::Fill(*rule, theme::kAccent, 3)->raycastTarget = false;
  if (withBody) {
    auto* body = d.card->CreateChild("Body");
    body->rect.Stretch(60, 190, 60, 200);
    d.body = theme::Label(*body, "", theme::kText, theme::kInk);
  }

  // With no opening clip and no closing clip the card gets no Animation at all.
  if (!openClip.empty() || closingClip) {
    auto* anim = d.card->AddComponent<Animation>();
    if (!openClip.empty())
      anim->AddClip(AnimationClip::Make(openClip, {Tween::Scale(0, 0.34f, 0.78f, 1, Ease::OutBack),
                                                   Tween::Alpha(0, 0.16f, 0, 1)}));
    if (closingClip) {
      anim->AddClip(AnimationClip::Make(kCloseClip, {Tween::Scale(0, 0.2f, 1, 0.86f, Ease::InQuad),
                                                     Tween::Alpha(0, 0.2f, 1, 0, Ease::InQuad)}));
      // The pointer is copied out because the Dialog is a local returned by value; a lambda
      // holding a reference to it would dangle.
      WindowControls* controls = d.controls;
      anim->onClipEnd = [controls](const std::string& clip) {
        // The callback also runs when the opening clip ends, so without the name check the window
        // would close as soon as it had opened.
        if (clip == kCloseClip) controls->Close();
      };
    }
  }
  d.closingClip = closingClip;
  d.window->SetActive(false);
  return d;
}

// The button is 130 high, so `bottom` may be at most 70 if it is to stay clear of the body text,
// which ends 200 above the lower edge.
Button* DialogButton(Dialog& dialog, const std::string& name, float bottom, Color fill, Color ink,
                     bool closes) {
  auto* obj = dialog.card->CreateChild(name);
  obj->rect.Band(bottom, 130, 90, 90, true);
  auto* button = theme::MakeButton(*obj, "", fill, ink);
  if (closes) {
    WindowControls* controls = dialog.controls;
    // The choice must match what MakeDialog built: the clip's end is what closes the window, so a
    // card without the clip has to be closed directly.
    if (dialog.closingClip) {
      button->onClick.AddListener([controls] { controls->PlayClosingClip(kCloseClip); });
    } else {
      button->onClick.AddListener([controls] { controls->Close(); });
    }
  }
  return button;
}

// Gives null for a null button or one without a "Text" child, so callers can test the result
// alone.
Text* Caption(Button* button) {
  GameObject* text = button ? button->gameObject()->Find("Text") : nullptr;
  return text ? text->GetComponent<Text>() : nullptr;
}

PleaseWaitOverlay* PleaseWait(GameObject& parent) {
  auto* overlay = parent.CreateChild("PleaseWait");
  overlay->rect.Stretch();
  theme::Fill(*overlay, theme::kShade, 0);
  auto* card = overlay->CreateChild("Card");
  card->rect.Place({0.5f, 0.5f}, {0, 0}, {700, 300});
  theme::Fill(*card, theme::kPanel, theme::kRadiusLarge, 12);
  auto* anim = card->AddComponent<Animation>();
  anim->AddClip(PopClip("pleasewait_start"));
  auto* dots = card->CreateChild("Dots");
  dots->rect.Band(50, 60);
  auto* row = dots->AddComponent<LinearLayoutGroup>();
  row->spacing = 26;
  // One colour per dot: the loop below indexes this array, so its count of 3 must not exceed the
  // entries here. The row layout places the dots, hence their zero positions.
  const Color colours[] = {theme::kAccent, theme::kPositive, Color::Hex(0x55c2ff)};
  for (int i = 0; i < 3; ++i) {
    auto* dot = dots->CreateChild("Dot" + std::to_string(i));
    dot->rect.Place({0, 0}, {0, 0}, {44, 44}, {0, 0});
    theme::Fill(*dot, colours[i], 22);
  }
  auto* text = card->CreateChild("Text");
  text->rect.Stretch(30, 140, 30, 40);
  auto* wait = overlay->AddComponent<PleaseWaitOverlay>();
  wait->overlay = overlay;
  wait->label = theme::Label(*text, "", theme::kText, theme::kInk);
  overlay->SetActive(false);
  return wait;
}

// `returns` is used without a null check and is captured by the closing listener, so it must exist
// and last as long as the viewer.
void BuildPhotoViewer(Scene& scene, Button* photo, PhotoButtonReturn* returns) {
  returns->photoButton = photo;
  auto* panel = scene.CreateObject("PanelBigImage");
  panel->rect.Stretch();
  theme::Fill(*panel, Color{0.02f, 0.03f, 0.07f, 0.92f}, 0);
  // The whole panel is the closing button. The photo lets presses through, so a tap on the picture
  // closes the viewer just like a tap beside it.
  auto* closeTap = panel->AddComponent<Button>();
  auto* exit = panel->AddComponent<WindowControls>();
  exit->window = panel;
  exit->backButton = closeTap;
  auto* frame = panel->CreateChild("Frame");
  frame->rect.Stretch(24, 240, 24, 240);
  auto* big = frame->AddComponent<Image>();
  big->fit = ImageFit::Contain;
  big->cornerRadius = theme::kRadius;
  big->raycastTarget = false;
  auto* anim = frame->AddComponent<Animation>();
  anim->AddClip(AnimationClip::Make(
      "BigImageWindowStart",
      {Tween::Scale(0, 0.32f, 0.45f, 1, Ease::OutBack), Tween::Alpha(0, 0.2f, 0, 1)}));
  anim->AddClip(
      AnimationClip::Make("BigImageWindowEnd", {Tween::Scale(0, 0.45f, 1, 0.45f, Ease::InQuad),
                                                Tween::Alpha(0, 0.45f, 1, 0, Ease::InQuad)}));
  // Hides the panel only once the closing clip has ended; the opening clip's end is ignored.
  anim->onClipEnd = [exit](const std::string& clip) {
    if (clip == "BigImageWindowEnd") exit->Close();
  };
  closeTap->onClick.AddListener([exit, returns, anim] {
    // A second tap during the closing clip would start it again and report the closing to
    // `returns` twice. A tap during the opening clip is accepted.
    if (anim->isPlaying() && anim->playingName() == "BigImageWindowEnd") return;  // closing already
    exit->PlayClosingClip("BigImageWindowEnd");
    returns->OnViewerClosing();
  });
  panel->SetActive(false);

  // After the board, whose start puts the word set's photo on the button.
  auto* viewer = scene.CreateObject("PhotoViewer")->AddComponent<::PhotoViewer>();
  viewer->photoButton = photo;
  viewer->viewerWindow = panel;
  viewer->enlargedPhoto = big;
}

}  // namespace scenes
