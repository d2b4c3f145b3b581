/*
 * Turns images and texts into draw items in screen pixels. MakeItem fills what both kinds share,
 * then each Populate adds its own quad or text run and appends the item to the list. Sizes given
 * in canvas units are multiplied by the context's scale on the way. Text widths come from a
 * replaceable static measurer, or from Renderer2D when none is set, and drive the line wrapping.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Draw2D.h"

#include <algorithm>

namespace Engine {

UiDrawItem Graphic::MakeItem(UiDrawItem::Kind kind, const GraphicContext& ctx) const {
  UiDrawItem item;
  item.kind = kind;
  const glm::vec4 c = color * tint;
  // The context's alpha touches only the alpha channel: a colour alpha of 0.8 with a tint of 1
  // under a context alpha of 0.5 gives 0.4.
  item.color = {c.r, c.g, c.b, c.a * ctx.alpha};
  item.clipped = ctx.clipped;
  item.clip = ctx.clip;
  item.source = this;
  return item;
}

void Image::Reflect(Fields<Image>& f) {
  GraphicFields(f);
  f.Field("sprite", &Image::sprite);
  f.Field("type", &Image::type);
  f.Field("border", &Image::border);
  f.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
  f.Field("fillMethod", &Image::fillMethod);
  f.Field("fillOrigin", &Image::fillOrigin);
  f.Field("fillAmount", &Image::fillAmount);
}

void Image::Populate(UiDrawList& list, const GraphicContext& ctx) const {
  UiDrawItem item = MakeItem(UiDrawItem::Kind::Quad, ctx);
  UiQuad& q = item.quad;
  q.rect = ctx.rect;
  q.texture = sprite;
  q.runtimeSprite = runtimeSprite;
  if (type == Type::Sliced) {
    q.sliced = true;
    q.border = {border.x, border.y, border.z, border.w};
    // The horizontal scale is used for all four borders, so they keep their proportions.
    q.borderScale = ctx.scale.x * pixelsPerUnitMultiplier;
  } else if (type == Type::Filled) {
    // A gauge keeps the part of the image that the fill amount covers.
    const float a = std::clamp(fillAmount, 0.0f, 1.0f);
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    float* pos = axis == 0 ? &q.rect.x : &q.rect.y;
    float* len = axis == 0 ? &q.rect.width : &q.rect.height;
    // An empty gauge adds no item at all.
    if (a <= 0) return;
    float* uvPos = axis == 0 ? &q.uv.x : &q.uv.y;
    float* uvLen = axis == 0 ? &q.uv.width : &q.uv.height;
    // Filling from the far end moves the start first, while *len is still the full length. With
    // width 200 and a = 0.25, x moves by 150 and uv.x becomes 0.75, then the width shrinks to 50
    // and the uv width to 0.25, so the image is cut and not squeezed.
    if (fillOrigin != 0) {
      *pos += *len * (1 - a);
      *uvPos = 1 - a;
    }
    *len *= a;
    *uvLen = a;
  }
  list.items.push_back(std::move(item));
}

namespace {
// An empty function here means that no measurer is set, which callers test before using it.
TextMeasurer& Measurer() {
  static TextMeasurer m;
  return m;
}
}  // namespace

namespace {

// Where a code point starts: not on a UTF-8 continuation byte.
bool StartsCodePoint(const std::string& s, size_t i) {
  return i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
}

// The longest start of `word` that fits, never less than one code point.
size_t LongestFit(const std::string& word, float width,
                  const std::function<float(const std::string&)>& widthOf) {
  size_t fit = 0;
  for (size_t i = 1; i <= word.size(); ++i) {
    if (!StartsCodePoint(word, i)) continue;
    // The first code point is accepted unmeasured, so the result is above zero for a non-empty
    // word and the caller's loop moves on. Stopping at the first start that is too wide relies on
    // widths growing with length.
    if (fit > 0 && widthOf(word.substr(0, i)) > width) break;
    fit = i;
  }
  return fit;
}

// Breaks one paragraph into lines at spaces; a word wider than a line is cut.
std::string WrapParagraph(const std::string& paragraph, float width,
                          const std::function<float(const std::string&)>& widthOf) {
  // Lines are filled greedily. If five equal letters fit, "ab cd efghijk" gives "ab cd", then
  // "efghi" cut from the long word, then "jk".
  std::string out, line;
  size_t start = 0;
  // The bound includes the size itself, so a trailing space yields a last empty word and is kept
  // when it fits.
  while (start <= paragraph.size()) {
    size_t end = paragraph.find(' ', start);
    if (end == std::string::npos) end = paragraph.size();
    std::string word = paragraph.substr(start, end - start);
    start = end + 1;
    std::string joined = line.empty() ? word : line + ' ' + word;
    if (widthOf(joined) <= width) {
      line = std::move(joined);
      continue;
    }
    if (!line.empty()) out += line + '\n';
    while (word.size() > 1 && widthOf(word) > width) {
      const size_t cut = LongestFit(word, width, widthOf);
      // A single code point of several bytes can be too wide and yet impossible to cut. Leaving
      // the loop keeps it as the current line and avoids an empty line after it.
      if (cut >= word.size()) break;
      out += word.substr(0, cut) + '\n';
      word.erase(0, cut);
    }
    // What is left of the word opens the next line, so later words can still join it.
    line = std::move(word);
  }
  return out + line;
}

// Line breaks already in the text are kept: each stretch between them is wrapped on its own, and
// an empty one stays a blank line.
std::string Wrap(const std::string& text, float width,
                 const std::function<float(const std::string&)>& widthOf) {
  std::string out;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    out += WrapParagraph(text.substr(start, nl - start), width, widthOf) + '\n';
  return out + WrapParagraph(text.substr(start), width, widthOf);
}

}  // namespace

// The fallback takes no font, so without a measurer the font address has no effect on the result.
glm::vec2 Text::MeasureRun(const std::string& s, const std::string& font, float size) {
  return Measurer() ? Measurer()(s, font, size) : Renderer2D::MeasureText(s, size);
}

// Passing an empty measurer brings back the Renderer2D fallback.
void Text::SetMeasurer(TextMeasurer measurer) {
  Measurer() = std::move(measurer);
}

// Measured at the size asked for, so the result is in canvas units.
glm::vec2 Text::Measure() const {
  if (supportRichText) return MeasureRich();
  // The text is measured as it stands, without wrapping, whatever horizontalOverflow says.
  if (Measurer()) return Measurer()(text, font, fontSize);
  return Renderer2D::MeasureText(text, fontSize);
}

void Text::Reflect(Fields<Text>& f) {
  GraphicFields(f);
  f.Field("text", &Text::text);
  f.Field("font", &Text::font);
  f.Field("fontSize", &Text::fontSize);
  f.Field("alignment", &Text::alignment);
  f.Field("horizontalOverflow", &Text::horizontalOverflow);
  f.Field("fontMaterial", &Text::fontMaterial);
  f.Field("supportRichText", &Text::supportRichText);
}

void Text::Populate(UiDrawList& list, const GraphicContext& ctx) const {
  if (text.empty()) return;
  if (supportRichText) return PopulateRich(list, ctx);
  UiDrawItem item = MakeItem(UiDrawItem::Kind::Text, ctx);
  // The vertical scale sets the font size: 14 units at a scale of 2 are drawn at 28 pixels.
  const float size = fontSize * ctx.scale.y;
  std::string shown = text;
  if (horizontalOverflow == HorizontalWrapMode::Wrap) {
    // Measured at the drawn size, so widths are in the rect's pixels.
    shown = Wrap(text, ctx.rect.width, [this, size](const std::string& s) {
      return Measurer() ? Measurer()(s, font, size).x : Renderer2D::MeasureText(s, size).x;
    });
  }
  item.textRun = {ctx.rect, shown, font, size, alignment, Effects(ctx)};
  list.items.push_back(std::move(item));
}

FontEffects Text::Effects(const GraphicContext& ctx) const {
  // The default effects have no outline width and a fully transparent shadow.
  if (!fontMaterial) return {};
  // Canvas units to the rect's pixels, as the font size.
  FontEffects fx = fontMaterial->effects;
  // The outline follows the vertical scale, the shadow offset each axis's own: a width of 6 at a
  // scale of 0.5 becomes 3 pixels. The copy leaves the shared material unchanged.
  fx.outlineWidth *= ctx.scale.y;
  fx.shadowOffset *= ctx.scale;
  return fx;
}

}  // namespace Engine
