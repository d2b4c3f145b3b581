// Canvas draw lists into the renderer's screen-space drawing.
#include <map>

#include "engine/assets/Assets.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI.h"

namespace Engine::UI {

namespace {

// Loaded once per address; a failed load stays failed (one error in the log).
std::map<std::string, LoadHandle>& Textures() {
  static std::map<std::string, LoadHandle> textures;
  return textures;
}

const Texture* TextureAt(const std::string& address) {
  if (address.empty()) return nullptr;
  auto& cache = Textures();
  auto it = cache.find(address);
  if (it == cache.end()) it = cache.emplace(address, Assets::LoadSync(address)).first;
  return it->second.As<Texture>();
}

void Submit(const UiDrawItem& item) {
  if (item.clipped) Renderer2D::PushClip(item.clip);
  if (item.kind == UiDrawItem::Kind::Text) {
    const UiTextRun& t = item.textRun;
    Renderer2D::DrawText(t.text, t.fontSize, item.color, t.rect, t.alignment);
  } else {
    const UiQuad& q = item.quad;
    const Texture* texture = TextureAt(q.texture);
    if (q.sliced && texture && !q.border.Empty())
      Renderer2D::DrawSliced(q.rect, item.color, texture, q.border, q.borderScale);
    else
      Renderer2D::DrawQuad(q.rect, item.color, texture, q.uv);
  }
  if (item.clipped) Renderer2D::PopClip();
}

}  // namespace

void DrawWithRenderer2D(const std::vector<UiDrawList>& lists) {
  for (const UiDrawList& list : lists)
    for (const UiDrawItem& item : list.items) Submit(item);
}

void ReleaseTextures() {
  for (auto& [_, h] : Textures()) h.Release();
  Textures().clear();
}

}  // namespace Engine::UI
