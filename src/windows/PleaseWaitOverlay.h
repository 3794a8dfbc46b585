#pragma once
// The please-wait overlay: its text in the language stored in the save file.
#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"

class PleaseWaitOverlay : public platform::Component {
 public:
  platform::GameObject* overlay = nullptr;  // the overlay
  platform::Text* label = nullptr;

  void Start() override;
  void Show();
};
