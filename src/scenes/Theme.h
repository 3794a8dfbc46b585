#pragma once
// The look of the game in one place: colours, radii, type sizes and touch-target sizes that
// every scene builds with, and the helpers that make the common pieces (panels, buttons,
// labels) in that look.
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

namespace theme {

using platform::Color;

inline constexpr Color kBackground = Color::Hex(0x23304f);
inline constexpr Color kBackgroundTop = Color::Hex(0x2f4170);
inline constexpr Color kPanel = Color::Hex(0xffffff);
inline constexpr Color kPanelSoft = Color::Hex(0xf3f5fb);
inline constexpr Color kInk = Color::Hex(0x1f2a44);
inline constexpr Color kInkSoft = Color::Hex(0x6b7590);
inline constexpr Color kAccent = Color::Hex(0xffb627);
inline constexpr Color kAccentDark = Color::Hex(0xd9901a);
inline constexpr Color kPositive = Color::Hex(0x2fbf71);
inline constexpr Color kNegative = Color::Hex(0xe5484d);
inline constexpr Color kCoin = Color::Hex(0xffc93c);
inline constexpr Color kShade = Color{0.06f, 0.08f, 0.15f, 0.72f};
inline constexpr Color kWhiteText = Color::Hex(0xffffff);
inline constexpr Color kGlass = Color{1, 1, 1, 0.13f};      // translucent chips on the background
inline constexpr Color kBannerBand = Color::Hex(0x1a2440);  // the strip kept for the banner advert
inline constexpr Color kCoinRim = Color::Hex(0xe09b12);

inline constexpr float kRadiusSmall = 18;
inline constexpr float kRadius = 28;
inline constexpr float kRadiusLarge = 44;

inline constexpr float kTextSmall = 36;
inline constexpr float kText = 46;
inline constexpr float kTextLarge = 64;
inline constexpr float kTitle = 84;

// Touch targets are never smaller than this (reference pixels): 48 points on a phone 1080
// pixels wide.
inline constexpr float kMinTouch = 130;

// A rounded, filled shape on `parent`.
platform::Image* Fill(platform::GameObject& object, Color color, float radius = kRadius,
                      float shadow = 0);
// A text component with the game's defaults.
platform::Text* Label(platform::GameObject& object, const std::string& text, float size = kText,
                      Color color = kInk, platform::FontFace font = platform::FontFace::Body);
// A child object holding a label that fills it.
platform::Text* AddLabel(platform::GameObject& parent, const std::string& name,
                         const std::string& text, float size = kText, Color color = kInk,
                         platform::FontFace font = platform::FontFace::Body);
// A rounded button with a caption: the object gets an Image, a Button and a child "Text".
platform::Button* MakeButton(platform::GameObject& object, const std::string& caption,
                             Color fill = kAccent, Color ink = kInk, float size = kText);

// A coin: a gold disc with a darker rim, `size` across, placed by the caller.
platform::GameObject* Coin(platform::GameObject& parent, const std::string& name, float size);

}  // namespace theme
