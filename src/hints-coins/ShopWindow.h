#pragma once
// The coin shop window's texts: its title and the names of the four packs, in the interface
// language, written when the window first opens.
#include <array>

#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"

class ShopWindow : public platform::Component {
 public:
  std::array<platform::Text*, 4> packNames{};  // names of packs 1 to 4
  platform::Text* title = nullptr;             // the window title

  void Start() override;
  // Writes the texts in the interface language; the scene calls it as it builds the hidden
  // window too, so that the window reads right in the very frame it opens.
  void WriteTexts();
};
