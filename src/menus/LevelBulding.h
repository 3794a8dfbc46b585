#pragma once
// The level selection. Only the choice it hands to the board is here yet: the level index and
// the caption of the level button that was pressed.
#include <string>

#include "platform/core/Object.h"

class LevelBulding : public platform::Component {
 public:
  static inline int indexT = 0;
  static inline std::string translateTextLevel;
};
