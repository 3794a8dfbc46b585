#pragma once
// Texts that leave the game or come into it outside its own screen: a browser offers a text
// as a download, on the clipboard and in a box where it can be selected, and asks the player
// for one (pasted, or read from a file they pick). Where no backend installs a way (the
// desktop), the game uses files in its data folder instead.
#include <functional>
#include <string>

#include "platform/core/Geometry.h"

namespace platform {

// What the player is asked, in their language.
struct TextRequest {
  std::string fileName;    // the file the player is likely to pick
  std::string hint;        // shown in the empty paste box
  std::string chooseFile;  // the caption of the file picker
  std::string ok;          // hands the pasted text in
  std::string cancel;      // closes the box
};

struct TextExchangeHooks {
  // Offers `text` as a file called `fileName` and on the clipboard, in a selectable box over
  // `area()` (reference pixels, asked again whenever the screen is drawn); `copied` is called
  // later with whether the clipboard took the text.
  std::function<void(const std::string& fileName, const std::string& text,
                     std::function<Rect()> area, std::function<void(bool copied)> copied)>
      offer;
  // Takes the selectable box away.
  std::function<void()> withdraw;
  // Asks the player for a text; the answer comes back through the program's own entry point.
  std::function<void(const TextRequest& request)> request;
};

// Installs the backend's ways; empty hooks remove them.
void SetTextExchange(TextExchangeHooks hooks);
// Whether a backend can offer texts and ask for them.
bool CanExchangeText();
// Each does nothing (and the last two say false) without a backend's way.
bool OfferText(const std::string& fileName, const std::string& text, std::function<Rect()> area,
               std::function<void(bool copied)> copied);
void WithdrawText();
bool RequestText(const TextRequest& request);

}  // namespace platform
