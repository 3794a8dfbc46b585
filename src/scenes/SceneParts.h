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

// The background of every screen: the theme's colour with a few soft circles.
void Backdrop(platform::Scene& scene);

// An object with the scene's LoadScene, its back-key handler and its Click (which reads the
// sound setting when the scene starts). Build it after the objects that must start first.
SceneChanger* Services(platform::Scene& scene);

// The one sound object, kept across scenes: the click is its first source, the level-complete
// sound its child "complete".
void SoundObject(platform::Scene& scene);
// Plays the level-complete sound on the kept sound object (a listener for LevelCompleteSound).
void PlayCompleteSound();

// A dialog window: a shade over the screen (hidden until opened) with a white panel. The
// panel's Animation holds the opening clip `openClip` and "WindowClose"; the window's
// WindowControls closes it when "WindowClose" ends.
struct Dialog {
  platform::GameObject* window = nullptr;
  platform::GameObject* panel = nullptr;
  platform::Text* title = nullptr;
  platform::Text* body = nullptr;
  platform::GameObject* buttons = nullptr;  // a row at the bottom of the panel
  WindowControls* exit = nullptr;
};
Dialog MakeDialog(platform::GameObject& parent, const std::string& name,
                  const std::string& openClip, float panelHeight = 900);
// A button in the dialog's row; `closes` makes it play the closing clip.
platform::Button* DialogButton(Dialog& dialog, const std::string& name, platform::Color fill,
                               platform::Color ink, bool closes, float width = 380);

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
