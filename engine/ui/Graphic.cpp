#include "engine/ui/Graphic.h"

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

// Counts code points of a UTF-8 string, wide (CJK and beyond) ones separately.
void CountGlyphs(const std::string& s, size_t begin, size_t end, int& narrow, int& wide) {
  narrow = wide = 0;
  for (size_t i = begin; i < end;) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    (len >= 3 ? wide : narrow) += 1;
    i += len;
  }
}
}  // namespace

void Text::SetMeasurer(TextMeasurer measurer) {
  Measurer() = std::move(measurer);
}

glm::vec2 Text::EstimateSize(const std::string& s, float size) {
  float width = 0;
  int lines = 0;
  for (size_t start = 0; start <= s.size(); ++lines) {
    size_t end = s.find('\n', start);
    if (end == std::string::npos) end = s.size();
    int narrow, wide;
    CountGlyphs(s, start, end, narrow, wide);
    width = std::max(width, (0.5f * static_cast<float>(narrow) + static_cast<float>(wide)) * size);
    start = end + 1;
  }
  return {width, static_cast<float>(lines) * size * 1.2f};
}

glm::vec2 Text::Measure() const {
  if (Measurer()) return Measurer()(text, font, fontSize);
  return EstimateSize(text, fontSize);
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
