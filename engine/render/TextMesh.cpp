/*
 * Turns a string into one quad per glyph of the default font and caches the mesh. The setters
 * store a value and mark it dirty, so several changes in a row cost one layout, done when bounds
 * or Collect next needs it. Collect also rebuilds when the font's atlas version has moved on,
 * because the stored uv rects point into that atlas.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/Camera.h"

namespace Engine {

void TextMesh::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  _dirty = true;
}

void TextMesh::SetFontSize(float size) {
  _fontSize = size;
  _dirty = true;
}

void TextMesh::SetAlignment(TextAnchor a) {
  _alignment = a;
  _dirty = true;
}

void TextMesh::ForceMeshUpdate() {
  Font& font = Font::Default();
  font.Measure(_text);  // places new glyphs first, so the uv rects below are final
  const TextLayout layout = font.Layout(_text, _alignment);
  const float unit = _fontSize * UnitsPerFontSize;
  const glm::vec2 block = layout.size * unit;
  // The anchor value is an index into a 3 x 3 grid, row by row from the upper left. Value 5 gives
  // column 2, row 1: the corner lies a full block width left of the origin and half a block height
  // above it.
  const int col = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
  // The block's upper-left corner relative to the anchor point.
  const glm::vec2 corner{-block.x * 0.5f * static_cast<float>(col),
                         block.y * 0.5f * static_cast<float>(row)};
  _mesh.Clear();
  const glm::vec3 n(0, 0, -1);
  for (const GlyphQuad& g : layout.quads) {
    const Rect r{corner.x + g.rect.x * unit, corner.y + g.rect.y * unit, g.rect.width * unit,
                 g.rect.height * unit};
    const auto base = static_cast<uint32_t>(_mesh.vertices.size());
    _mesh.vertices.push_back({{r.x, r.y, 0}, n, {g.uv.x, g.uv.y}, glm::vec4(1)});
    _mesh.vertices.push_back({{r.x, r.yMax(), 0}, n, {g.uv.x, g.uv.yMax()}, glm::vec4(1)});
    _mesh.vertices.push_back(
        {{r.xMax(), r.yMax(), 0}, n, {g.uv.xMax(), g.uv.yMax()}, glm::vec4(1)});
    _mesh.vertices.push_back({{r.xMax(), r.y, 0}, n, {g.uv.xMax(), g.uv.y}, glm::vec4(1)});
    _mesh.indices.insert(_mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  _mesh.MarkDirty();
  // The corner is the upper-left one, so the centre is half a block to the right and half a block
  // down.
  _bounds = {{corner.x + block.x / 2, corner.y - block.y / 2, 0}, {block.x, block.y, 0}};
  _dirty = false;
  // Read after Measure, so a version change caused by placing this text's own glyphs does not
  // trigger another rebuild.
  _atlasVersion = font.atlasVersion();
}

Bounds TextMesh::bounds() {
  if (_dirty) ForceMeshUpdate();
  return _bounds;
}

void TextMesh::Collect(std::vector<QueueItem>& queue, const Camera& camera) {
  if (_dirty || _atlasVersion != Font::Default().atlasVersion()) ForceMeshUpdate();
  if (_mesh.indices.empty()) return;
  QueueItem q = TransparentItem(_mesh, camera);
  q.item.colour = color;
  q.item.texture = Font::Default().atlas().GpuHandle();
  q.item.coverageTexture = true;
  queue.push_back(q);
}

void TextMesh::Reflect(Fields<TextMesh>& f) {
  ReflectRenderer(f);
  f.Field("_text", &TextMesh::_text);
  f.Field("_fontSize", &TextMesh::_fontSize);
  f.Field("_alignment", &TextMesh::_alignment);
  f.Field("_color", &TextMesh::color);
}

void FaceViewer(Transform* text, const Transform* eye) {
  const glm::vec3 p = text->position();
  // The point looked at is the eye mirrored through the text, which turns the text's back to it:
  // text at z 10 with the eye at z 0 looks at z 20.
  text->LookAt(p + (p - eye->position()));
  glm::vec3 e = text->eulerAngles();
  // Only the yaw is taken from the eye, so labels side by side stay parallel instead of each
  // turning towards the eye's position.
  e.y = eye->eulerAngles().y;
  text->SetEulerAngles(e);
}

}  // namespace Engine
