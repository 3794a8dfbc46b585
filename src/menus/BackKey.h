#pragma once
// The phone's back key (Escape): closes the topmost open window; with none open, one scene down,
// and out of the game from the start screen.
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

// Whether the back key pressed now would leave the game: the start screen of `engine` with no
// window open in it.
bool BackKeyLeavesGame(const platform::Engine& engine);

class BackKey : public platform::Component {
 public:
  int scene = 0;  // the build index of the scene it lives in

  void Start() override;
  void Update() override;
};
