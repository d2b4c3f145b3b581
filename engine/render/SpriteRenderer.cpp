/*
 * Keeps a quad mesh, or one quad per slice, and rebuilds it inside Collect only when a value that
 * shapes it differs from the key stored at the last build. Colour, texture and depth writing go
 * into the queue item instead, so changing the tint costs no rebuild.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Slicing.h"

namespace Engine {

glm::vec2 SpriteRenderer::DrawnSize() const {
  // A 200 × 50 texture at 100 pixels per unit gives 2 × 0.5. Without a sprite there is nothing to
  // measure, so `size` counts in both modes.
  if (drawMode == SpriteDrawMode::Sliced || !sprite) return size;
  return glm::vec2(sprite->width(), sprite->height()) / pixelsPerUnit;
}

void SpriteRenderer::Rebuild() {
  _mesh.Clear();
  const glm::vec2 s = DrawnSize();
  const Rect dest{-s.x / 2, -s.y / 2, s.x, s.y};
  const glm::vec4 px{border.left, border.bottom, border.right, border.top};
  std::vector<SlicePiece> pieces;
  if (drawMode == SpriteDrawMode::Sliced && sprite) {
    const glm::vec4 texSize(sprite->width(), sprite->height(), sprite->width(), sprite->height());
    // The same borders in two units: 16 pixels at 100 per unit are 0.16 in the world, and 0.25 of
    // a 64-pixel texture.
    pieces = NineSlice(dest, px / pixelsPerUnit, px / texSize);
  } else {
    pieces.push_back({dest, {0, 0, 1, 1}});
  }
  for (const SlicePiece& p : pieces) {
    // Indices count from the start of the whole mesh, so each piece offsets its own by the
    // vertices already there.
    const auto base = static_cast<uint32_t>(_mesh.vertices.size());
    const glm::vec3 n(0, 0, -1);
    const Rect& r = p.rect;
    const Rect& uv = p.uv;
    _mesh.vertices.push_back({{r.x, r.y, 0}, n, {uv.x, uv.y}, glm::vec4(1)});
    _mesh.vertices.push_back({{r.x, r.yMax(), 0}, n, {uv.x, uv.yMax()}, glm::vec4(1)});
    _mesh.vertices.push_back({{r.xMax(), r.yMax(), 0}, n, {uv.xMax(), uv.yMax()}, glm::vec4(1)});
    _mesh.vertices.push_back({{r.xMax(), r.y, 0}, n, {uv.xMax(), uv.y}, glm::vec4(1)});
    _mesh.indices.insert(_mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  _mesh.MarkDirty();
  // Must hold the same values, in the same order, as the key made in Collect, or the comparison
  // there fails.
  _built = {sprite, drawMode, size, px, pixelsPerUnit};
  _hasMesh = true;
}

void SpriteRenderer::Collect(std::vector<QueueItem>& queue, const Camera& camera) {
  const Key now{sprite,
                drawMode,
                size,
                {border.left, border.bottom, border.right, border.top},
                pixelsPerUnit};
  // `_hasMesh` forces the first build whatever the settings are, as the initial key describes no
  // mesh.
  if (!_hasMesh || !(now == _built)) Rebuild();
  QueueItem q = TransparentItem(_mesh, camera);
  q.item.colour = {glm::vec3(color), color.a * alphaScale};
  q.item.texture = sprite ? sprite->GpuHandle() : 0;
  // Replaces whatever the shared transparent item had set.
  q.item.depthWrite = writeDepth;
  // Texture scale and offset apply only with a surface shader; the standard shading ignores the
  // material.
  if (material.HasSurfaceShader()) {
    q.item.uvTransform = {material.mainTextureScale, material.mainTextureOffset};
    material.ApplySurface(q.item);
  }
  queue.push_back(q);
}

void SpriteRenderer::Reflect(Fields<SpriteRenderer>& f) {
  ReflectRenderer(f);
  f.Field("_sprite", &SpriteRenderer::sprite);
  f.Field("_color", &SpriteRenderer::color);
  f.Field("_drawMode", &SpriteRenderer::drawMode);
  f.Field("_size", &SpriteRenderer::size);
  f.Field("_pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
  f.Field("_writeDepth", &SpriteRenderer::writeDepth);
  f.Field("_material", &SpriteRenderer::material);
  // The array order matches the member order of the border, so the four numbers go in unchanged.
  f.Custom("_border", [](SpriteRenderer& s, const nlohmann::json& v, std::string& err) {
    if (!detail::IsNumberArray(v, 4)) return err = "expected [left, bottom, right, top]", false;
    s.border = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    return true;
  });
}

}  // namespace Engine
