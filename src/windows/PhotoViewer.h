#pragma once
// The photo viewer: a tap on the photo button hides it and opens the enlarged photo.
#include "platform/core/Object.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

class PhotoViewer : public platform::Component {
 public:
  platform::Button* photoButton = nullptr;       // the photo button
  platform::GameObject* viewerWindow = nullptr;  // the enlarged-photo window
  platform::Image* enlargedPhoto = nullptr;      // shows the enlarged photo

  void Start() override;

 private:
  void Open();
};
