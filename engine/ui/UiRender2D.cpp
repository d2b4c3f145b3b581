// The bridge from canvas draw lists to the renderer's screen-space drawing,
// and from UI texts to the renderer's font measures.
#include "engine/render/Draw2D.h"
#include "engine/ui/UI.h"

namespace Engine::UI {

namespace {

void Submit(const UiDrawItem& item, const TextureLookup& lookup) {
  if (item.clipped) Renderer2D::PushClip(item.clip);
  if (item.kind == UiDrawItem::Kind::Text) {
    const UiTextRun& t = item.textRun;
    Renderer2D::DrawText(t.text, t.fontSize, item.color, t.rect, t.alignment);
  } else {
    const UiQuad& q = item.quad;
    const Texture* texture = q.texture.empty() || !lookup ? nullptr : lookup(q.texture);
    if (q.sliced && texture && !q.border.Empty())
      Renderer2D::DrawSliced(q.rect, item.color, texture, q.border, q.borderScale);
    else
      Renderer2D::DrawQuad(q.rect, item.color, texture, q.uv);
  }
  if (item.clipped) Renderer2D::PopClip();
}

}  // namespace

void ConnectRenderer2D(TextureLookup lookup) {
  SetDrawSink([lookup = std::move(lookup)](const std::vector<UiDrawList>& lists) {
    for (const UiDrawList& list : lists)
      for (const UiDrawItem& item : list.items) Submit(item, lookup);
  });
  // Measured at the size asked for, so the result is in the caller's units.
  Text::SetMeasurer([](const std::string& text, const std::string&, float fontSize) {
    return Renderer2D::MeasureText(text, fontSize);
  });
}

}  // namespace Engine::UI
