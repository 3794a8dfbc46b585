/*
 * Shows the photo button again once kDelay has passed after the viewer begins closing.
 */
#include "windows/ImageSizeAnim.h"

void ImageSizeAnim::OnViewerClosing() {
  StartCoroutine(BringBackPhotoButton());
}

platform::Routine ImageSizeAnim::BringBackPhotoButton() {
  co_await platform::Wait(kDelay);
  if (photoButton) photoButton->gameObject()->SetActive(true);
}
