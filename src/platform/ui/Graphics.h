#pragma once
// The two drawable elements: a coloured or pictured rectangle, and a text.
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/io/Resources.h"

namespace platform {

enum class ImageFit { Stretch, Contain, Cover };

class Image : public Component {
 public:
  Color color = Color::White();
  std::shared_ptr<Sprite> sprite;  // none: a plain coloured shape
  float cornerRadius = 0;
  ImageFit fit = ImageFit::Stretch;
  // An outline instead of a fill when > 0 (its width in reference pixels).
  float outline = 0;
  // Whether presses stop here (and reach the button above it) or pass through.
  bool raycastTarget = true;
  // A soft drop shadow under the shape, for cards and tiles.
  float shadow = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
enum class FontFace { Title, Body, Tile };

class Text : public Component {
 public:
  std::string text;  // UTF-8
  Color color = Color::Black();
  float fontSize = 48;  // reference pixels
  FontFace font = FontFace::Body;
  HAlign align = HAlign::Center;
  VAlign valign = VAlign::Middle;
  bool wrap = true;
  // Shrinks the size (down to minSize) until the text fits its rect.
  bool bestFit = true;
  float minSize = 14;
  float lineSpacing = 1.15f;
  bool bold = false;
};

}  // namespace platform
