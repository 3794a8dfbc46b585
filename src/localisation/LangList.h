#pragma once
// The language scene's list of languages. Only the language in force is here yet: every scene
// reads it to pick its texts, word lists and saved slots.
#include "platform/core/Object.h"

class LangList : public platform::Component {
 public:
  // Language index 0..6 (0 English ... 6 Italian); 0 until the language scene sets it.
  static inline int translate = 0;
};
