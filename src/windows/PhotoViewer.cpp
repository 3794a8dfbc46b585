/*
 * Start prepares the enlarged image from the button's own picture and hooks up the tap; Open,
 * reached through that tap, swaps the button for the window and starts its opening clip.
 */
#include "windows/PhotoViewer.h"

#include "platform/core/Log.h"
#include "platform/ui/Animation.h"

void PhotoViewer::Start() {
  if (!photoButton) {
    platform::Log::Error("photo viewer: no photo button");
    return;
  }
  platform::GameObject* button = photoButton->gameObject();
  platform::PlayAnimationInChildren(button, "OneImageStart");
  // The photo the button shows now; a later change of the button's picture is not followed.
  if (auto* photo = button->GetComponentInChildren<platform::Image>(true); photo && enlargedPhoto)
    enlargedPhoto->sprite = photo->sprite;
  // The handler captures this, so the component must still be alive whenever the button fires.
  photoButton->onClick.AddListener([this] { Open(); });
}

void PhotoViewer::Open() {
  photoButton->gameObject()->SetActive(false);
  if (!viewerWindow) {
    platform::Log::Error("photo viewer: no window for the enlarged photo");
    return;
  }
  viewerWindow->SetActive(true);
  platform::PlayAnimationInChildren(viewerWindow, "BigImageWindowStart");
}
