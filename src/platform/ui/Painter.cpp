#include "platform/ui/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Accessibility.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/VectorShape.h"

namespace platform {

std::vector<Rect> ShadowShowsIn(const Rect& r, float drop, float radius) {
  // The shape covers its shadow edge to edge in its straight rows and top to bottom in its
  // straight columns. The margin keeps the parts clear of the pixels a screen's rounding may
  // leave to the shape's curves, down to a third of the reference scale.
  constexpr float kMargin = 6;
  const float corner = radius + kMargin;
  if (r.w < 2 * corner + kMargin || r.h < 2 * corner + kMargin || drop > r.h / 2 || drop < 0)
    return {};
  const float top = r.y + drop, bottom = r.y + r.h + drop, strip = r.y + r.h - kMargin;
  const float right = r.x + r.w - corner;
  std::vector<Rect> parts = {{r.x, top, corner, r.y + corner - top},
                             {right, top, corner, r.y + corner - top},
                             {r.x, strip - corner, corner, corner},
                             {right, strip - corner, corner, corner},
                             {r.x, strip, r.w, bottom - strip}};
  std::erase_if(parts, [](const Rect& p) { return p.w <= 0 || p.h <= 0; });
  return parts;
}

float NullCanvas::MeasureText(std::string_view utf8, float size, FontFace, bool) {
  int codepoints = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++codepoints;
  return codepoints * size * 0.55f;
}

namespace {
std::vector<std::string> SplitParagraphs(const std::string& s) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == '\n')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// Breaks one paragraph into lines no wider than `width`; a single word wider than the line
// stays whole on its own line (the caller shrinks the size until it fits).
std::vector<std::string> WrapParagraph(Canvas& canvas, const std::string& para, float width,
                                       float size, const Text& t, bool wrap) {
  if (!wrap) return {para};
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  while (i <= para.size()) {
    size_t sp = para.find(' ', i);
    if (sp == std::string::npos) sp = para.size();
    std::string word = para.substr(i, sp - i);
    std::string candidate = line.empty() ? word : line + " " + word;
    if (!line.empty() && canvas.MeasureText(candidate, size, t.font, t.bold) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    i = sp + 1;
  }
  lines.push_back(line);
  return lines;
}
}  // namespace

TextLayoutResult LayoutText(Canvas& canvas, const Text& t, const Rect& box, float scale) {
  TextLayoutResult out;
  if (t.text.empty()) return out;
  const auto paragraphs = SplitParagraphs(t.text);
  // Large text starts larger and shrinks, like any text, until it fits its box: it grows where
  // the box has room and never spills out of it. On its way down it stops at the normal size
  // and from there takes the normal text's steps, so it never ends smaller than normal text.
  const float normalSize = t.fontSize * scale;
  float size = normalSize * TextScale();
  const float minSize = std::min(size, t.minSize * scale);
  std::vector<std::string> lines;
  float lineH = 0;
  for (int attempt = 0; attempt < 40; ++attempt) {
    lines.clear();
    for (auto& p : paragraphs) {
      auto wrapped = WrapParagraph(canvas, p, box.w, size, t, t.wrap);
      lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    lineH = canvas.LineHeight(size, t.font) * t.lineSpacing / 1.15f;
    bool fits = lines.size() * lineH <= box.h + 0.5f;
    for (auto& l : lines)
      if (canvas.MeasureText(l, size, t.font, t.bold) > box.w + 0.5f) fits = false;
    if (fits || !t.bestFit || size <= minSize) break;
    const float next = size * 0.92f;
    size = std::max(minSize, size > normalSize && next < normalSize ? normalSize : next);
  }
  out.size = size;
  const float total = lines.size() * lineH;
  float y = box.y;
  if (t.valign == VAlign::Middle) y = box.y + (box.h - total) / 2;
  if (t.valign == VAlign::Bottom) y = box.y + box.h - total;
  for (auto& l : lines) {
    const float w = canvas.MeasureText(l, size, t.font, t.bold);
    float x = box.x;
    if (t.align == HAlign::Center) x = box.x + (box.w - w) / 2;
    if (t.align == HAlign::Right) x = box.x + box.w - w;
    out.lines.push_back({l, {x, y}, w});
    y += lineH;
  }
  return out;
}

void Painter::Paint(Engine& engine, Color background) {
  engine.Layout();
  canvas_.Clear(background);
  auto paintRoot = [&](GameObject* root) {
    for (size_t i = 0; i < root->children().size(); ++i) PaintObject(*root->children()[i], 1);
  };
  if (Scene* s = engine.activeScene()) paintRoot(s->root());
  paintRoot(engine.persistentRoot());
}

void Painter::PaintObject(GameObject& o, float parentAlpha) {
  if (!o.activeSelf() || o.destroyingNow()) return;
  const float alpha = parentAlpha * o.alpha;
  if (alpha <= 0.004f) return;
  const Rect r = o.worldRect;
  const float s = o.worldScale;

  float tint = 1;
  if (auto* sel = o.GetComponent<Selectable>()) {
    if (!sel->interactable) tint = 0.9f;
    if (sel->pressedNow) tint = 0.82f;
  }
  if (auto* img = o.GetComponent<Image>()) {
    Color c = img->color;
    c.r *= tint;
    c.g *= tint;
    c.b *= tint;
    c.a *= alpha;
    if (img->shadow > 0 && c.a > 0.05f) {
      // An opaque plain panel hides all of its shadow but its corners and the strip below.
      const bool opaquePanel = !img->sprite && img->outline <= 0 && c.a >= 0.999f;
      canvas_.FillShadow(r, img->shadow * s, img->cornerRadius * s, Color{0, 0, 0, 0.18f * alpha},
                         opaquePanel);
    }
    if (img->sprite && (img->sprite->width <= 0 || img->sprite->height <= 0))
      canvas_.WantImage(*img->sprite, r);
    if (img->sprite && img->sprite->width > 0 && img->sprite->height > 0) {
      const float sw = static_cast<float>(img->sprite->width),
                  shh = static_cast<float>(img->sprite->height);
      Rect src{0, 0, sw, shh}, dst = r;
      if (img->fit == ImageFit::Cover) {
        const float k = std::max(r.w / sw, r.h / shh);
        const float cw = r.w / k, ch = r.h / k;
        src = {(sw - cw) / 2, (shh - ch) / 2, cw, ch};
      } else if (img->fit == ImageFit::Contain) {
        const float k = std::min(r.w / sw, r.h / shh);
        dst = {r.x + (r.w - sw * k) / 2, r.y + (r.h - shh * k) / 2, sw * k, shh * k};
      }
      canvas_.DrawImage(*img->sprite, src, dst, c, img->cornerRadius * s);
    } else if (img->outline > 0) {
      canvas_.StrokeRect(r, c, img->cornerRadius * s, img->outline * s);
    } else if (c.a > 0.004f) {
      canvas_.FillRect(r, c, img->cornerRadius * s);
    }
  }
  if (auto* sl = o.GetComponent<Slider>()) {
    const float radius = r.h / 2;
    canvas_.FillRect(r, sl->backColor.WithAlpha(sl->backColor.a * alpha), radius);
    const float f = std::clamp(sl->fraction(), 0.f, 1.f);
    if (f > 0) {
      Rect fill{r.x, r.y, std::max(r.h, r.w * f), r.h};
      canvas_.FillRect(fill, sl->fillColor.WithAlpha(sl->fillColor.a * alpha), radius);
    }
  }
  if (auto* t = o.GetComponent<Text>(); t && !t->text.empty()) {
    auto layout = LayoutText(canvas_, *t, r, s);
    Color c = t->color;
    c.a *= alpha;
    for (auto& line : layout.lines)
      canvas_.DrawText(line.text, line.at, layout.size, t->font, t->bold, c);
  }
  if (auto* icon = o.GetComponent<VectorIcon>()) {
    for (const ShapeLayer& layer : icon->layers) {
      Color c = layer.color;
      c.r *= tint;
      c.g *= tint;
      c.b *= tint;
      c.a *= alpha;
      if (c.a > 0.004f && !layer.path.empty()) canvas_.FillPath(PlaceInBox(layer.path, r), c);
    }
  }
  if (o.clipsChildren) {
    // A rounded panel clips its content to its own rounded shape.
    const auto* panel = o.GetComponent<Image>();
    const float radius = panel && !panel->sprite ? panel->cornerRadius * s : 0;
    if (radius > 0)
      canvas_.PushRoundedClip(r, radius);
    else
      canvas_.PushClip(r);
  }
  for (size_t i = 0; i < o.children().size(); ++i) PaintObject(*o.children()[i], alpha);
  if (o.clipsChildren) canvas_.PopClip();
}

}  // namespace platform
