#include "board/BoardTile.h"

#include <algorithm>

#include "platform/ui/Accessibility.h"
#include "platform/ui/Animation.h"
#include "platform/ui/VectorShape.h"

void BoardTile::HideAfterClip() {
  if (root) root->SetActive(false);
}

void BoardTile::PlayClip(size_t entry) const {
  if (entry < clips.size()) platform::PlayAnimationInChildren(gameObject(), clips[entry]);
}

void BoardTile::ShowSelected(bool on, platform::Color fill) {
  selected = on;
  selectionFill_ = fill;
  Refresh();
}

void BoardTile::ShowHinted(bool on, platform::Color outline) {
  hinted_ = on;
  hintOutline_ = outline;
  Refresh();
}

void BoardTile::ShowSolved() {
  solved_ = true;
  selected = false;
  hinted_ = false;
  Refresh();
}

platform::GameObject* BoardTile::Mark() {
  if (mark_ || !gameObject()) return mark_;
  // A round badge in the tile's top right corner, inside the tile so it never reaches a
  // neighbour; its glyph is only used for a solved word.
  // Sized by the tile's shorter side: a wide word-length slot gets the badge of a square tile.
  const platform::Rect r = gameObject()->worldRect;
  const float shorter = r.w > 0 && r.h > 0 ? std::min(r.w, r.h) : 160.f;
  const float side = std::clamp(shorter * 0.25f, 28.f, 56.f);
  mark_ = gameObject()->CreateChild("StateMark");
  mark_->rect.Place({1, 0}, {-8, 8}, {side, side}, {1, 0});
  auto* disc = mark_->AddComponent<platform::Image>();
  disc->cornerRadius = side / 2;
  disc->raycastTarget = false;
  // The check mark is drawn from an outline, shown for a solved word only.
  auto* glyph = mark_->CreateChild("Glyph");
  glyph->rect.Stretch(side * 0.12f, side * 0.12f, side * 0.12f, side * 0.12f);
  auto* tick = glyph->AddComponent<platform::VectorIcon>();
  platform::Path path;
  path.Polyline({{0.22f, 0.52f}, {0.42f, 0.72f}, {0.8f, 0.3f}}, 0.15f);
  tick->layers.push_back({path, platform::Color::White()});
  mark_->SetActive(false);
  return mark_;
}

void BoardTile::Refresh() {
  platform::Color fill = platform::Color::White();
  if (selected) fill = selectionFill_;
  // A used letter tile lies flat and frameless: no shadow lifts it off the board, no outline
  // draws it (its fading is its clip's).
  const bool used = solved_ && kind != "image";
  if (background) {
    background->color = fill;
    if (used) background->shadow = 0;
  }
  // On white the label keeps the template's own ink; on a colour it takes black or white.
  if (label) {
    if (!labelInkKept_) {
      labelInk_ = label->color;
      labelInkKept_ = true;
    }
    label->color = fill == platform::Color::White() ? labelInk_ : platform::InkOn(fill);
  }
  if (border) {
    border->outline = used       ? 0
                      : selected ? kSelectedOutline
                      : hinted_  ? kHintOutline
                                 : kFreeOutline;
    border->color = used       ? platform::Color::Clear()
                    : hinted_  ? hintOutline_
                    : selected ? selectedFrame
                               : freeOutline;
  }

  const bool badge = hinted_ || (solved_ && kind == "image");
  if (!badge && !mark_) return;
  platform::GameObject* mark = Mark();
  if (!mark) return;
  mark->SetActive(badge);
  if (!badge) return;
  const platform::Color markFill = hinted_ ? hintOutline_ : solvedFill;
  // The check mark says "solved" by its shape; the slot itself keeps its letters on white.
  if (auto* disc = mark->GetComponent<platform::Image>()) disc->color = markFill;
  if (platform::GameObject* glyph = mark->Find("Glyph")) {
    glyph->SetActive(!hinted_);
    if (auto* tick = glyph->GetComponent<platform::VectorIcon>(); tick && !tick->layers.empty())
      tick->layers[0].color = platform::InkOn(markFill);
  }
}
