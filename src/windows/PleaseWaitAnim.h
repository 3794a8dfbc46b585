#pragma once
// The please-wait overlay: its text in the language stored in the save file.
#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"

class PleaseWaitAnim : public platform::Component {
 public:
  platform::GameObject* objectwait = nullptr;  // the overlay
  platform::Text* pleasewaittext = nullptr;

  void Start() override;
  void ShowPleaseWait();
};
