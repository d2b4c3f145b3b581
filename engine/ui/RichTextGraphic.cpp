// Texts with markup: each styled run becomes a text run of its own.
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace Engine {

namespace {
// How far a bold run's second pass is shifted, in line heights.
constexpr float BoldOffset = 0.04f;
}  // namespace

void Text::PopulateRich(UiDrawList& list, const GraphicContext& ctx) const {
  std::vector<RichTextSpan> spans = ParseRichText(text, fontSize);
  for (RichTextSpan& s : spans) s.size *= ctx.scale.y;
  std::optional<float> wrap;
  if (horizontalOverflow == HorizontalWrapMode::Wrap) wrap = ctx.rect.width;
  const RichTextLayout layout = LayoutRichText(
      spans, ctx.rect, alignment, wrap,
      [this](const std::string& s, float size) { return MeasureRun(s, font, size).x; });
  const FontEffects effects = Effects(ctx);
  for (const RichTextPiece& p : layout.pieces) {
    UiDrawItem item = MakeItem(UiDrawItem::Kind::Text, ctx);
    if (p.color) {
      const glm::vec4 c = *p.color * tint;
      item.color = {c.r, c.g, c.b, c.a * color.a * ctx.alpha};
    }
    item.textRun = {p.rect, p.text, font, p.size, TextAnchor::UpperLeft, effects};
    list.items.push_back(item);
    if (!p.bold) continue;
    item.textRun.rect.x += p.size * BoldOffset;
    list.items.push_back(std::move(item));
  }
}

glm::vec2 Text::MeasureRich() const {
  const RichTextLayout layout = LayoutRichText(
      ParseRichText(text, fontSize), {}, TextAnchor::UpperLeft, std::nullopt,
      [this](const std::string& s, float size) { return MeasureRun(s, font, size).x; });
  return layout.size;
}

}  // namespace Engine
