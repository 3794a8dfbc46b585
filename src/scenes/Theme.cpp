/*
 * Holds the palette switch and the small builders the scenes are put together from. Each builder
 * adds components to an object or makes a child, and returns the new part so that the caller can
 * adjust it.
 */
#include "scenes/Theme.h"

#include <algorithm>

#include "scenes/Icons.h"

namespace theme {

void UsePalette(bool highContrast) {
  // Overwrites the one shared palette, so the colour names, which refer to its members, change at
  // once. Objects already built keep their old colours, because Fill and Label store copies.
  palette = highContrast ? kHighContrastPalette : kStandardPalette;
}

platform::Image* Fill(platform::GameObject& object, Color color, float radius, float shadow) {
  auto* img = object.AddComponent<platform::Image>();
  img->color = color;
  img->cornerRadius = radius;
  img->shadow = shadow;
  return img;
}

platform::Text* Label(platform::GameObject& object, const std::string& text, float size,
                      Color color, platform::FontFace font) {
  auto* t = object.AddComponent<platform::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->font = font;
  return t;
}

platform::Text* AddLabel(platform::GameObject& parent, const std::string& name,
                         const std::string& text, float size, Color color,
                         platform::FontFace font) {
  auto* child = parent.CreateChild(name);
  child->rect.Stretch();
  return Label(*child, text, size, color, font);
}

platform::Button* MakeButton(platform::GameObject& object, const std::string& caption, Color fill,
                             Color ink, float size) {
  Fill(object, fill, kRadius, 8);
  auto* button = object.AddComponent<platform::Button>();
  // The name "Text" is part of the contract: scenes look the label up by it.
  auto* label = AddLabel(object, "Text", caption, size, ink, platform::FontFace::Title);
  // Replaces the full stretch from AddLabel with insets that keep long captions off the rounded
  // ends.
  label->gameObject()->rect.Stretch(24, 8, 24, 8);
  label->bold = true;
  return button;
}

platform::GameObject* Coin(platform::GameObject& parent, const std::string& name, float size) {
  auto* coin = parent.CreateChild(name);
  coin->rect.Place({0, 0}, {0, 0}, {size, size}, {0, 0});
  icons::AddCoin(*coin, "Face");
  return coin;
}

}  // namespace theme
