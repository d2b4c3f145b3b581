#include "engine/ui/Graphic.h"

#include "engine/render/Draw2D.h"

#include <algorithm>

namespace Engine {

UiDrawItem Graphic::MakeItem(UiDrawItem::Kind kind, const GraphicContext& ctx) const {
  UiDrawItem item;
  item.kind = kind;
  item.color = {color.r, color.g, color.b, color.a * ctx.alpha};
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
  if (type == Type::Sliced) {
    q.sliced = true;
    q.border = {border.x, border.y, border.z, border.w};
    q.borderScale = ctx.scale.x * pixelsPerUnitMultiplier;
  } else if (type == Type::Filled) {
    // A gauge keeps the part of the image that the fill amount covers.
    const float a = std::clamp(fillAmount, 0.0f, 1.0f);
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    float* pos = axis == 0 ? &q.rect.x : &q.rect.y;
    float* len = axis == 0 ? &q.rect.width : &q.rect.height;
    if (a <= 0) return;
    float* uvPos = axis == 0 ? &q.uv.x : &q.uv.y;
    float* uvLen = axis == 0 ? &q.uv.width : &q.uv.height;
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
TextMeasurer& Measurer() {
  static TextMeasurer m;
  return m;
}
}  // namespace

void Text::SetMeasurer(TextMeasurer measurer) {
  Measurer() = std::move(measurer);
}

// Measured at the size asked for, so the result is in canvas units.
glm::vec2 Text::Measure() const {
  if (Measurer()) return Measurer()(text, font, fontSize);
  return Renderer2D::MeasureText(text, fontSize);
}

void Text::Reflect(Fields<Text>& f) {
  GraphicFields(f);
  f.Field("text", &Text::text);
  f.Field("font", &Text::font);
  f.Field("fontSize", &Text::fontSize);
  f.Field("alignment", &Text::alignment);
}

void Text::Populate(UiDrawList& list, const GraphicContext& ctx) const {
  if (text.empty()) return;
  UiDrawItem item = MakeItem(UiDrawItem::Kind::Text, ctx);
  item.textRun = {ctx.rect, text, font, fontSize * ctx.scale.y, alignment};
  list.items.push_back(std::move(item));
}

}  // namespace Engine
