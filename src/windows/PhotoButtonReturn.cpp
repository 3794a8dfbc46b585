/*
 * Waits in a coroutine for kDelay, then reactivates the photo button if one is set.
 */
#include "windows/PhotoButtonReturn.h"

void PhotoButtonReturn::OnViewerClosing() {
  StartCoroutine(BringBackPhotoButton());
}

platform::Routine PhotoButtonReturn::BringBackPhotoButton() {
  co_await platform::Wait(kDelay);
  if (photoButton) photoButton->gameObject()->SetActive(true);
}
