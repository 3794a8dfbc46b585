#pragma once
// Pieces that several scenes build alike: the backdrop, the scene's services (back key, click
// state, scene changes), dialog windows with their opening and closing clips, the please-wait
// overlay and the sound object.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

class SceneChanger;
class WindowControls;
class PhotoButtonReturn;
class PleaseWaitOverlay;

namespace scenes {

// Every button and toggle the scene was built with clicks when pressed (after its own action,
// so that the sound toggle's click follows the setting it has just saved). Tiles, level and
// language buttons are made later, from templates, and click on their own. Call it last.
void ClickOnEveryControl(platform::Scene& scene);

// The background of every screen: the theme's colour with a few soft circles.
void Backdrop(platform::Scene& scene);

// An object with the scene's SceneChanger, its back-key handler and its ClickSound (which reads
// the sound setting when the scene starts). Build it after the objects that must start first.
SceneChanger* Services(platform::Scene& scene);

// The one sound object, kept across scenes: the click is its first source, the level-complete
// sound its child "complete".
void SoundObject(platform::Scene& scene);
// Plays the level-complete sound on the kept sound object (a listener for LevelCompleteSound).
void PlayCompleteSound();

// A dialog window: a shade over the screen that takes the presses (hidden until opened) and a
// card in its middle: a title, an accent rule under it, a body text (unless `withBody` is false:
// the caller fills the card), and buttons placed by
// DialogButton. The card plays `openClip` when the window opens (none when empty). With
// `closingClip` the card also holds kCloseClip, and the window goes when that clip ends;
// otherwise a closing button hides it at once. The texts are left empty: the window's own
// component writes them.
struct Dialog {
  platform::GameObject* window = nullptr;
  platform::GameObject* card = nullptr;
  platform::Text* title = nullptr;
  platform::Text* body = nullptr;
  WindowControls* controls = nullptr;
  bool closingClip = false;
};
Dialog MakeDialog(platform::GameObject& parent, const std::string& name, float height,
                  const std::string& openClip, bool closingClip = false, bool withBody = true);
// A button across the card, `bottom` above its lower edge; `closes` makes it close the window.
platform::Button* DialogButton(Dialog& dialog, const std::string& name, float bottom,
                               platform::Color fill, platform::Color ink, bool closes);
// The caption of a button made by theme::MakeButton.
platform::Text* Caption(platform::Button* button);
inline constexpr const char* kCloseClip = "WindowClose";

// The opening clip of a window panel: a quick pop with a fade.
std::shared_ptr<platform::AnimationClip> PopClip(const std::string& name);

// The please-wait overlay over the whole screen, hidden, with its clip "pleasewait_start".
PleaseWaitOverlay* PleaseWait(platform::GameObject& parent);

// The photo viewer of the board: the enlarged-photo window over the whole screen, opened by a
// tap on `photo` ("BigImageWindowStart") and closed by a tap on it ("BigImageWindowEnd"), after
// which `returns` brings the photo button back.
void BuildPhotoViewer(platform::Scene& scene, platform::Button* photo, PhotoButtonReturn* returns);

}  // namespace scenes
