#pragma once
// The scene changes that buttons call, each with the build index the button gives.
#include "platform/core/Object.h"
#include "saved-state/SaveValue.h"

class LoadScene : public platform::Component {
 public:
  SaveValue newsaves;

  void Loadingnext(int i);
  // For buttons that leave the board, where the banner is shown.
  void AdLoadingnext(int i);
  // Clears the saved language, so that the language scene shows its list, then loads `i`.
  void LoadingLangScene(int i);
};
