#pragma once
// A window that says one thing: a title, a message and an OK button, in the interface language.
// The rules, the thanks for a purchase and the store's refusal are such windows; each is this
// component with its own two texts.
#include "localisation/GameTables.h"
#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Graphics.h"

class MessageWindow : public platform::Component {
 public:
  platform::Text* title = nullptr;    // the window's title
  platform::Text* message = nullptr;  // what it says
  platform::Text* okLabel = nullptr;  // the label of its OK button

  void Start() override;
  // Writes the texts in the interface language; the scene calls it as it builds the hidden
  // window too, so that the window reads right in the very frame it opens.
  void WriteTexts();

 protected:
  MessageWindow(const char* type, const GameTables::Text& titleText,
                const GameTables::Text& messageText)
      : type_(type), titleText_(titleText), messageText_(messageText) {}

 private:
  const char* type_;  // the window's kind, for the setup-fault line
  const GameTables::Text& titleText_;
  const GameTables::Text& messageText_;
  platform::Wiring wiring_;
};
