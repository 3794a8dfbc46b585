#include "windows/ImageSizeAnim.h"

void ImageSizeAnim::ImageEndAnim() {
  StartCoroutine(ShowImage());
}

platform::Routine ImageSizeAnim::ShowImage() {
  co_await platform::Wait(kDelay);
  if (oneimage) oneimage->gameObject()->SetActive(true);
}
