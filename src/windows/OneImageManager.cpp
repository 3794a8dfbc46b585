/*
 * On start, copies the photo button's picture into the enlarged image and registers the tap
 * handler; a tap then hides the button, activates the window and plays its opening clip.
 */
#include "windows/OneImageManager.h"

#include "platform/core/Log.h"
#include "platform/ui/Animation.h"

void OneImageManager::Start() {
  if (!oneimage) {
    platform::Log::Error("photo viewer: no photo button");
    return;
  }
  platform::GameObject* button = oneimage->gameObject();
  platform::PlayAnimationInChildren(button, "OneImageStart");
  // The photo the button shows now; a later change of the button's picture is not followed.
  if (auto* photo = button->GetComponentInChildren<platform::Image>(true); photo && BigImage)
    BigImage->sprite = photo->sprite;
  // Registered only once the button is known to exist, so Open uses it without another null test.
  oneimage->onClick.AddListener([this] { Open(); });
}

void OneImageManager::Open() {
  oneimage->gameObject()->SetActive(false);
  if (!PanelBigImage) {
    platform::Log::Error("photo viewer: no window for the enlarged photo");
    return;
  }
  PanelBigImage->SetActive(true);
  platform::PlayAnimationInChildren(PanelBigImage, "BigImageWindowStart");
}
