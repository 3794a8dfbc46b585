#pragma once
// The credits of the start screen: every photo, font and sound the game ships, with its author,
// licence, source and changes, read from the content's credits text (written together with
// CREDITS.md from one table, so the two cannot drift apart) into a scrollable window.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ScrollRect.h"

// One credited asset: its heading line, and the lines under it joined with line breaks.
struct CreditEntry {
  std::string heading;
  std::string body;
};

// The entries of a credits text: blocks separated by blank lines, each a heading line and the
// lines under it. Carriage returns and surrounding blanks are dropped; empty blocks are skipped.
std::vector<CreditEntry> ParseCredits(std::string_view text);

// How many lines `text` takes when its lines wrap at `charsPerLine` characters (code points),
// breaking at spaces where it can. An empty text takes none.
int WrappedLines(std::string_view text, int charsPerLine);

// `text` with every word longer than `charsPerLine` code points (an address, a file path) cut
// into pieces of at most that length, each after the first on a line of its own; a piece ends
// after a '/', '_', '-' or '.' where one falls in its last third. The text renderer wraps at
// spaces only, so this keeps an address from running past the line.
std::string BreakLongWords(std::string_view text, int charsPerLine);

class CreditsWindow : public platform::Component {
 public:
  platform::GameObject* window = nullptr;  // the window, hidden until opened
  platform::Text* title = nullptr;         // the window's title
  platform::Text* buttonLabel = nullptr;   // the start screen's button that opens it
  platform::Text* closeLabel = nullptr;    // the window's close button
  platform::GameObject* list = nullptr;    // the scroll view's content: the entries go under it
  platform::ScrollRect* scroll = nullptr;  // the scroll view
  // One entry: the object gets its height from the text; its children "Heading" and "Body"
  // carry the texts.
  platform::Prefab entryTemplate;
  std::string resource = "credits";  // the text resource that holds the credits
  float headingHeight = 56;          // the heading's line, in reference pixels
  float bodyLineHeight = 40;         // one wrapped line of the body
  int charsPerLine = 50;             // characters of a body line before it wraps
  std::string openClip;              // played on the window as it opens

  void Start() override;
  // Fills the list on the first opening, shows its top and opens the window.
  void Open();
  // The entries shown (after the first opening).
  int entryCount() const { return static_cast<int>(entries_.size()); }

 private:
  bool Wired();
  void Fill();
  platform::Wiring wiring_;
  std::vector<CreditEntry> entries_;
  bool filled_ = false;
};
