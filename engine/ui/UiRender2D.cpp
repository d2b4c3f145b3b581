// Canvas draw lists into the renderer's screen-space drawing.
#include <cmath>
#include <map>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/render/Draw2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI.h"

namespace Engine::UI {

namespace {

// Loaded once per address; a failed load stays failed (one error in the log).
std::map<std::string, LoadHandle>& Loaded() {
  static std::map<std::string, LoadHandle> loaded;
  return loaded;
}

Asset* AssetAt(const std::string& address) {
  auto& cache = Loaded();
  auto it = cache.find(address);
  if (it == cache.end()) it = cache.emplace(address, Assets::LoadSync(address)).first;
  return it->second.Result();
}

// "Atlas.atlas#Name" is a sprite of an atlas; any other address a whole texture. One that
// cannot be had shows the placeholder, so a broken skin is seen at once.
Sprite SpriteAt(const std::string& address) {
  if (address.empty()) return {};
  const size_t hash = address.find('#');
  const Sprite* sprite = nullptr;
  if (hash == std::string::npos) {
    if (auto* texture = dynamic_cast<Texture*>(AssetAt(address))) return Sprite::Whole(texture);
  } else if (const auto* atlas = dynamic_cast<SpriteAtlas*>(AssetAt(address.substr(0, hash)))) {
    sprite = atlas->GetSprite(address.substr(hash + 1));
  }
  return sprite ? *sprite : Sprite::Whole(&Texture::Placeholder());
}

// `inner` (a fraction of the sprite) as a fraction of the sprite's texture.
Rect Within(const Rect& outer, const Rect& inner) {
  return {outer.x + inner.x * outer.width, outer.y + inner.y * outer.height,
          inner.width * outer.width, inner.height * outer.height};
}

// The shadow, then the outline as copies of the glyphs set round the text, then the text.
void SubmitText(const UiTextRun& t, const glm::vec4& colour) {
  const FontEffects& fx = t.effects;
  auto copy = [&](glm::vec2 offset, glm::vec4 c) {
    c.a *= colour.a;
    if (c.a <= 0) return;
    const Rect r{t.rect.x + offset.x, t.rect.y + offset.y, t.rect.width, t.rect.height};
    Renderer2D::DrawText(t.text, t.fontSize, c, r, t.alignment);
  };
  if (fx.shadowOffset != glm::vec2(0.0f)) copy(fx.shadowOffset, fx.shadowColor);
  if (fx.outlineWidth > 0) {
    // A ring of copies at the full width and one at half, so thin strokes leave no gaps.
    for (const auto& [radius, directions] : {std::pair{1.0f, 16}, std::pair{0.5f, 8}})
      for (int i = 0; i < directions; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(directions);
        copy(fx.outlineWidth * radius * glm::vec2(std::cos(a), std::sin(a)), fx.outlineColor);
      }
  }
  Renderer2D::DrawText(t.text, t.fontSize, colour, t.rect, t.alignment);
}

void Submit(const UiDrawItem& item) {
  if (item.clipped) Renderer2D::PushClip(item.clip);
  if (item.kind == UiDrawItem::Kind::Text) {
    SubmitText(item.textRun, item.color);
  } else {
    const UiQuad& q = item.quad;
    const Sprite sprite = q.runtimeSprite.texture ? q.runtimeSprite : SpriteAt(q.texture);
    const SliceBorders border = q.border.Empty() ? sprite.border : q.border;
    if (q.sliced && sprite.texture && !border.Empty())
      Renderer2D::DrawSliced(q.rect, item.color, sprite.texture, border, q.borderScale,
                             sprite.UV());
    else
      Renderer2D::DrawQuad(q.rect, item.color, sprite.texture, Within(sprite.UV(), q.uv));
  }
  if (item.clipped) Renderer2D::PopClip();
}

}  // namespace

void DrawWithRenderer2D(const std::vector<UiDrawList>& lists) {
  for (const UiDrawList& list : lists)
    for (const UiDrawItem& item : list.items) Submit(item);
}

void ReleaseTextures() {
  for (auto& [_, h] : Loaded()) h.Release();
  Loaded().clear();
}

}  // namespace Engine::UI
