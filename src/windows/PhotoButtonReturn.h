#pragma once
// Brings the photo button back a moment after the enlarged photo starts closing.
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Controls.h"

class PhotoButtonReturn : public platform::Component {
 public:
  platform::Button* photoButton = nullptr;  // the photo button

  // Just under the closing clip's half second, so the button is back as the window goes.
  static constexpr double kDelay = 0.49;

  void OnViewerClosing();
  platform::Routine BringBackPhotoButton();
};
