#pragma once
// The start screen. Only the tile size it publishes to the board is here yet.
#include "platform/core/Object.h"

class PlayScene : public platform::Component {
 public:
  // 0 standard, 1 big; big until the start screen first runs and reads the saved choice.
  static inline int sizeTiles = 1;
};
