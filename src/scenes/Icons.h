#pragma once
// The game's icons, drawn by the engine from outlines (crisp at any size) in the theme's
// colours: coins and coin piles, the hints, the shuffle, back, close, lock, check, sound and
// the victory medal. Each call adds a child object holding the icon, placed by the caller.
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/VectorShape.h"

namespace icons {

using platform::Color;
using platform::GameObject;

enum class Kind {
  SmallHint,  // a magnifying glass over one square
  BigHint,    // a light bulb
  Shuffle,    // two crossing arrows
  Back,       // a chevron pointing left
  Close,      // a cross
  Plus,       // a plus sign
  Check,      // a tick
  Lock,       // a padlock
  SoundOn,    // a loudspeaker with waves
  SoundOff,   // a loudspeaker, crossed out
  Sad,        // a face that is sorry: something could not be done
};

// A one-colour icon of `kind`.
platform::VectorIcon* Add(GameObject& parent, const std::string& name, Kind kind, Color ink);
// A coin: rim, face, stamped ring and shine.
platform::VectorIcon* AddCoin(GameObject& parent, const std::string& name);
// A pile of coins that grows with `size` (0 the smallest of the shop's packs, 3 the largest).
platform::VectorIcon* AddCoinPile(GameObject& parent, const std::string& name, int size);
// The level's medal: a coin-gold disc with a star on a ribbon.
platform::VectorIcon* AddMedal(GameObject& parent, const std::string& name);
// A five-pointed star, filled.
platform::VectorIcon* AddStar(GameObject& parent, const std::string& name, Color fill);

// The outline of a one-colour icon in the unit box, for tests and other drawings.
platform::Path Outline(Kind kind);

}  // namespace icons
