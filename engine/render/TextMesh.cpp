/*
 * Lays text out with the default font and bakes it into a mesh of one quad per glyph, plus ring
 * copies when there is an outline. Setters only mark the text dirty; the build waits until Collect
 * or `bounds` needs it. Collect also rebuilds when baked colours or the font's atlas version have
 * changed, since the uv rects depend on that atlas.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/Camera.h"

#include <cmath>
#include <utility>

namespace Engine {

void TextMesh::SetText(std::string text) {
  // Setting the same text every frame costs no rebuild.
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
  // The anchors form a 3 × 3 grid counted row by row from the upper left. Value 4 gives column 1,
  // row 1 and a corner at (-w/2, h/2), centring the block; value 8 gives (-w, h), putting its
  // lower-right corner on the anchor.
  const int col = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
  // The block's upper-left corner relative to the anchor point.
  const glm::vec2 corner{-block.x * 0.5f * static_cast<float>(col),
                         block.y * 0.5f * static_cast<float>(row)};
  _mesh.Clear();
  const glm::vec3 n(0, 0, -1);
  // `back` sets a copy a hair behind the fill, so that the fill passes the depth test over it.
  auto glyphs = [&](glm::vec2 offset, glm::vec4 colour, float back) {
    for (const GlyphQuad& g : layout.quads) {
      const Rect r{corner.x + offset.x + g.rect.x * unit, corner.y + offset.y + g.rect.y * unit,
                   g.rect.width * unit, g.rect.height * unit};
      const auto base = static_cast<uint32_t>(_mesh.vertices.size());
      _mesh.vertices.push_back({{r.x, r.y, back}, n, {g.uv.x, g.uv.y}, colour});
      _mesh.vertices.push_back({{r.x, r.yMax(), back}, n, {g.uv.x, g.uv.yMax()}, colour});
      _mesh.vertices.push_back({{r.xMax(), r.yMax(), back}, n, {g.uv.xMax(), g.uv.yMax()}, colour});
      _mesh.vertices.push_back({{r.xMax(), r.y, back}, n, {g.uv.xMax(), g.uv.y}, colour});
      _mesh.indices.insert(_mesh.indices.end(),
                           {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  };
  // What the vertices are about to be coloured with, for Collect to compare against the public
  // fields.
  _builtFill = glm::vec3(color);
  _builtOutline = outlineColor;
  _builtOutlineWidth = outlineWidth;
  if (outlineWidth > 0) {
    // The ring first, at the full width and at half, so thin strokes leave no gaps; the fill
    // over it. The colours ride in the vertices, the renderer's colour keeps the alpha only.
    const float w = outlineWidth * _fontSize * UnitsPerFontSize;
    // 16 copies at full radius, 22.5 degrees apart, and 8 at half, 45 degrees apart: with the
    // fill, 25 quads per glyph.
    for (const auto& [radius, directions] : {std::pair{1.0f, 16}, std::pair{0.5f, 8}})
      for (int i = 0; i < directions; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(directions);
        glyphs(w * radius * glm::vec2(std::cos(a), std::sin(a)), outlineColor, unit * 0.01f);
      }
    glyphs({0, 0}, glm::vec4(_builtFill, 1), 0);
  } else {
    // White vertices leave the colour to the queue item, so plain text can be recoloured without a
    // rebuild.
    glyphs({0, 0}, glm::vec4(1), 0);
  }
  _mesh.MarkDirty();
  // The block hangs down from its upper corner, hence the minus in y.
  _bounds = {{corner.x + block.x / 2, corner.y - block.y / 2, 0}, {block.x, block.y, 0}};
  _dirty = false;
  // Read after Measure, which may itself have changed the atlas; an earlier value would cause
  // another rebuild.
  _atlasVersion = font.atlasVersion();
}

Bounds TextMesh::bounds() {
  // Colour changes are not checked here, as they do not move the box.
  if (_dirty) ForceMeshUpdate();
  return _bounds;
}

void TextMesh::Collect(std::vector<QueueItem>& queue, const Camera& camera) {
  // Without an outline the colours are not in the vertices, so only a changed width counts.
  const bool recoloured =
      outlineWidth != _builtOutlineWidth ||
      (outlineWidth > 0 && (glm::vec3(color) != _builtFill || outlineColor != _builtOutline));
  if (_dirty || recoloured || _atlasVersion != Font::Default().atlasVersion()) ForceMeshUpdate();
  if (_mesh.indices.empty()) return;
  QueueItem q = TransparentItem(_mesh, camera);
  // The outlined vertices already carry their colours; passing `color` whole would tint them
  // twice.
  q.item.colour = outlineWidth > 0 ? glm::vec4(1, 1, 1, color.a) : color;
  q.item.colour.a *= alphaScale;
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
  f.Field("_outlineColor", &TextMesh::outlineColor);
  f.Field("_outlineWidth", &TextMesh::outlineWidth);
}

// Text faces -z, so it looks at the point opposite the eye: with the text at the origin and the
// eye at z = -5, the target is z = 5. The yaw is then replaced by the eye's own, so labels across
// the view stay parallel instead of each turning towards the eye; the pitch from LookAt remains.
void FaceViewer(Transform* text, const Transform* eye) {
  const glm::vec3 p = text->position();
  text->LookAt(p + (p - eye->position()));
  glm::vec3 e = text->eulerAngles();
  e.y = eye->eulerAngles().y;
  text->SetEulerAngles(e);
}

}  // namespace Engine
