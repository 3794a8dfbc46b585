#pragma once
// The look of the game in one place: colours, radii, type sizes and touch-target sizes that
// every scene builds with, and the helpers that make the common pieces (panels, buttons,
// labels) in that look.
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

namespace theme {

using platform::Color;

// The colours of one look. Two exist: the standard one and the high-contrast one that the
// player can choose on the start screen.
struct Palette {
  Color background;
  Color backgroundTop;
  Color panel;
  Color panelSoft;
  Color ink;
  Color inkSoft;
  Color accent;
  Color accentDark;
  Color positive;  // fills under white text, and text on panels: dark enough for both
  Color negative;  // the same for warnings and the reset
  Color coin;
  Color shade;
  Color whiteText;
  Color glass;       // translucent chips on the background
  Color bannerBand;  // the strip kept for the banner advert
  Color coinRim;
  Color tileOutline;  // the outline of a tile nobody has touched
};
inline constexpr Palette kStandardPalette{
    .background = Color::Hex(0x23304f),
    .backgroundTop = Color::Hex(0x2f4170),
    .panel = Color::Hex(0xffffff),
    .panelSoft = Color::Hex(0xf3f5fb),
    .ink = Color::Hex(0x1f2a44),
    .inkSoft = Color::Hex(0x5b637a),
    .accent = Color::Hex(0xffb627),
    .accentDark = Color::Hex(0xd9901a),
    .positive = Color::Hex(0x1f7c49),
    .negative = Color::Hex(0xc33d41),
    .coin = Color::Hex(0xffc93c),
    .shade = Color{0.06f, 0.08f, 0.15f, 0.72f},
    .whiteText = Color::Hex(0xffffff),
    .glass = Color{1, 1, 1, 0.13f},
    .bannerBand = Color::Hex(0x1a2440),
    .coinRim = Color::Hex(0xe09b12),
    .tileOutline = Color{0.83f, 0.83f, 0.83f, 1},
};
// Near-black screens, pure black ink on white panels, deeper fills under white text, and dark
// outlines on the tiles, for players who need the strongest separation.
inline constexpr Palette kHighContrastPalette{
    .background = Color::Hex(0x05070d),
    .backgroundTop = Color::Hex(0x05070d),
    .panel = Color::Hex(0xffffff),
    .panelSoft = Color::Hex(0xe6e9f0),  // still tells a card from the panel it lies on
    .ink = Color::Hex(0x000000),
    .inkSoft = Color::Hex(0x1f2a44),
    .accent = Color::Hex(0xffc933),
    .accentDark = Color::Hex(0x8a5200),
    .positive = Color::Hex(0x0b5d2f),
    .negative = Color::Hex(0x9e1a20),
    .coin = Color::Hex(0xffc933),
    .shade = Color{0, 0, 0, 0.88f},
    .whiteText = Color::Hex(0xffffff),
    .glass = Color{1, 1, 1, 0.2f},
    .bannerBand = Color::Hex(0x000000),
    .coinRim = Color::Hex(0x8a5200),
    .tileOutline = Color::Hex(0x1f2a44),
};

// The palette scenes are built with. Scenes read the colours below when they are built, so a
// switch takes effect with the next scene load.
inline Palette palette = kStandardPalette;
// Puts the standard or the high-contrast palette in force (called before each scene is built).
void UsePalette(bool highContrast);

// The colours in force, by role. They follow `palette`.
inline const Color& kBackground = palette.background;
inline const Color& kBackgroundTop = palette.backgroundTop;
inline const Color& kPanel = palette.panel;
inline const Color& kPanelSoft = palette.panelSoft;
inline const Color& kInk = palette.ink;
inline const Color& kInkSoft = palette.inkSoft;
inline const Color& kAccent = palette.accent;
inline const Color& kAccentDark = palette.accentDark;
inline const Color& kPositive = palette.positive;
inline const Color& kNegative = palette.negative;
inline const Color& kCoin = palette.coin;
inline const Color& kShade = palette.shade;
inline const Color& kWhiteText = palette.whiteText;
inline const Color& kGlass = palette.glass;
inline const Color& kBannerBand = palette.bannerBand;
inline const Color& kCoinRim = palette.coinRim;
inline const Color& kTileOutline = palette.tileOutline;

// Text on a coloured fill and coloured text on the background: platform::InkOn and
// platform::ReadableOn.
using platform::InkOn;
using platform::ReadableOn;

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

// A coin drawn from outlines (rim, face, stamp and shine), `size` across, placed by the caller.
platform::GameObject* Coin(platform::GameObject& parent, const std::string& name, float size);

}  // namespace theme
