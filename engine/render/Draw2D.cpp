/*
 * Records 2D drawing as a list of commands and later turns the whole list into one mesh, drawn in
 * a few batches. The Renderer2D calls just append to the list; DrawAndClear replays it in order
 * through Builder, which adds four vertices a quad and opens a new batch when the drawing state
 * changes. Textures, fonts and shaders are held by pointer, so they must live until that replay.
 * List and mesh are statics shared by every caller. Coordinates are pixels from the lower left
 * corner, with y up.
 */
#include "engine/render/Draw2D.h"

#include <glm/gtc/matrix_transform.hpp>
#include <optional>

#include "engine/render/Draw2DBatch.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Slicing.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

std::vector<Draw2DCommand>& List() {
  static std::vector<Draw2DCommand> list;
  return list;
}

Mesh& BatchMesh() {
  static Mesh mesh;
  return mesh;
}

// A run of indices in the shared mesh that one draw call can cover, because its texture, coverage
// flag, clip and surface are all the same.
struct Batch {
  int indexStart = 0, indexCount = 0;
  const Texture* texture = nullptr;
  bool coverage = false;
  std::optional<Rect> clip;
  Draw2DSurface surface;
};

Font& FontOf(const Draw2DCommand& c) {
  // A null font is resolved at replay, not when the text is recorded. The cast is needed because
  // laying out text can add glyphs to the font's atlas.
  return c.font ? const_cast<Font&>(*c.font) : Font::Default();
}

class Builder {
 public:
  explicit Builder(Mesh& m) : _mesh(m) {}

  void Quad(const Rect& r, const Rect& uv, glm::vec4 colour, const Texture* tex, bool coverage,
            const Draw2DSurface& surface = {}) {
    // Blends to nothing; a hidden full-screen panel would cost a whole screen of fragments.
    if (colour.a <= 0 && Graphics::Cuts().hiddenPasses) return;
    // Compared with the last batch alone, so quads are never reordered and later ones still cover
    // earlier ones. Textures A, B, A therefore make three batches, not two.
    if (_batches.empty() || _batches.back().texture != tex ||
        _batches.back().coverage != coverage || _batches.back().clip != _clip ||
        !(_batches.back().surface == surface))
      _batches.push_back(
          {static_cast<int>(_mesh.indices.size()), 0, tex, coverage, _clip, surface});
    // Indices count from the start of the shared mesh: the second quad has base 4 and uses 4, 5, 6
    // and 4, 6, 7.
    const auto base = static_cast<uint32_t>(_mesh.vertices.size());
    const glm::vec3 n(0, 0, -1);
    _mesh.vertices.push_back({{r.x, r.y, 0}, n, {uv.x, uv.y}, colour});
    _mesh.vertices.push_back({{r.x, r.yMax(), 0}, n, {uv.x, uv.yMax()}, colour});
    _mesh.vertices.push_back({{r.xMax(), r.yMax(), 0}, n, {uv.xMax(), uv.yMax()}, colour});
    _mesh.vertices.push_back({{r.xMax(), r.y, 0}, n, {uv.xMax(), uv.y}, colour});
    _mesh.indices.insert(_mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    _batches.back().indexCount += 6;
  }

  void Command(const Draw2DCommand& c) {
    switch (c.kind) {
      case Draw2DCommand::Kind::Quad:
        // Plain quads use the white texture, which leaves their colour unchanged and lets
        // neighbouring ones share a batch.
        Quad(c.rect, c.uv, c.colour, c.texture ? c.texture : &Texture::White(), false, c.surface);
        break;
      case Draw2DCommand::Kind::Sliced:
        Sliced(c);
        break;
      case Draw2DCommand::Kind::Text:
        Text(c);
        break;
      case Draw2DCommand::Kind::PushClip:
        // Saves the outer clip, which may be none, so that PopClip can restore it exactly. The new
        // clip can shrink the outer one but never widen it.
        _stack.push_back(_clip);
        _clip = _clip ? Intersect(*_clip, c.rect) : c.rect;
        break;
      case Draw2DCommand::Kind::PopClip:
        // A pop without a matching push is ignored.
        if (!_stack.empty()) _clip = _stack.back(), _stack.pop_back();
        break;
    }
  }

  std::vector<Batch>& batches() { return _batches; }

 private:
  static Rect Intersect(const Rect& a, const Rect& b) {
    // The upper corner is raised to at least the lower one, so rects that do not meet give an
    // empty clip, not a negative size: 0 to 10 against 20 to 30 gives lo 20, hi 20 and width 0.
    const glm::vec2 lo = glm::max(a.min(), b.min()), hi = glm::max(glm::min(a.max(), b.max()), lo);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  void Sliced(const Draw2DCommand& c) {
    const Texture* tex = c.texture ? c.texture : &Texture::White();
    // Ordered left, bottom, right, top to line up with the x, y, x, y divisor below.
    const glm::vec4 px{c.borders.left, c.borders.bottom, c.borders.right, c.borders.top};
    // Pixel size of the part of the texture in use: half the width of a 64 pixel texture is 32, so
    // a border of 8 pixels is 0.25 of it.
    const glm::vec2 size = glm::vec2(tex->width(), tex->height()) * c.uv.size();
    for (const SlicePiece& p :
         NineSlice(c.rect, px * c.borderScale, px / glm::vec4(size.x, size.y, size.x, size.y))) {
      // Piece coordinates are fractions of the used part and are mapped back to the whole texture:
      // 0.25 into a part that starts at 0.5 and is 0.5 wide is 0.625.
      const Rect uv{c.uv.x + p.uv.x * c.uv.width, c.uv.y + p.uv.y * c.uv.height,
                    p.uv.width * c.uv.width, p.uv.height * c.uv.height};
      Quad(p.rect, uv, c.colour, tex, false);
    }
  }

  void Text(const Draw2DCommand& c) {
    Font& font = FontOf(c);
    const TextLayout layout = font.Layout(c.text, c.alignment);
    const glm::vec2 block = layout.size * c.fontSize;
    // The anchor's value counts through a grid of three columns, row by row from the top: 4 is
    // column 1, row 1, the centre.
    const int col = static_cast<int>(c.alignment) % 3, row = static_cast<int>(c.alignment) / 3;
    // Column 0, 1 or 2 shifts the block by none, half or all of the free width. The row does the
    // same downward from the rect's top edge.
    const float x0 = c.rect.x + (c.rect.width - block.x) * 0.5f * static_cast<float>(col);
    const float top = c.rect.yMax() - (c.rect.height - block.y) * 0.5f * static_cast<float>(row);
    for (const GlyphQuad& g : layout.quads) {
      // Layout measures in units of the font size, so both offsets and sizes are scaled here.
      const Rect r{x0 + g.rect.x * c.fontSize, top + g.rect.y * c.fontSize,
                   g.rect.width * c.fontSize, g.rect.height * c.fontSize};
      Quad(r, g.uv, c.colour, &font.atlas(), true);
    }
  }

  Mesh& _mesh;
  std::vector<Batch> _batches;
  std::optional<Rect> _clip;
  std::vector<std::optional<Rect>> _stack;
};

void Push(Draw2DCommand c) {
  List().push_back(std::move(c));
}

}  // namespace

void Renderer2D::DrawQuad(const Rect& rect, const glm::vec4& colour, const Texture* texture,
                          const Rect& uv) {
  Draw2DCommand c;
  c.rect = rect;
  c.colour = colour;
  c.texture = texture;
  c.uv = uv;
  Push(std::move(c));
}

void Renderer2D::DrawQuad(const Rect& rect, const glm::vec4& colour, const Texture* texture,
                          const Rect& textureRect, const Rect& uv, const Material& material) {
  const Rect& t = textureRect;
  // Without a surface shader the two rects fold into one: a texture rect starting at 0.25 and 0.5
  // wide turns a uv of 0.5 into 0.25 + 0.5 × 0.5 = 0.5.
  if (!material.HasSurfaceShader())
    return DrawQuad(
        rect, colour, texture,
        {t.x + uv.x * t.width, t.y + uv.y * t.height, uv.width * t.width, uv.height * t.height});
  Draw2DCommand c;
  c.rect = rect;
  c.colour = colour;
  c.texture = texture;
  c.uv = uv;
  const Shader& shader = *material.shader;
  c.surface.shader = &shader;
  // The material is read now, not at replay, and a name the shader leaves unset keeps the
  // surface's default.
  if (shader.secondTexture) c.surface.texture2 = material.GetTexture(shader.secondTexture);
  for (size_t i = 0; i < shader.vectors.size(); ++i)
    if (shader.vectors[i]) c.surface.params[i] = material.GetVector(shader.vectors[i]);
  // Scale in xy and offset in zw. The quad keeps its own uv, and the texture rect travels
  // separately to the shader.
  c.surface.uvTransform = {textureRect.width, textureRect.height, textureRect.x, textureRect.y};
  Push(std::move(c));
}

void Renderer2D::DrawSliced(const Rect& rect, const glm::vec4& colour, const Texture* texture,
                            const SliceBorders& borders, float borderScale, const Rect& uv) {
  Draw2DCommand c;
  c.kind = Draw2DCommand::Kind::Sliced;
  c.uv = uv;
  c.rect = rect;
  c.colour = colour;
  c.texture = texture;
  c.borders = borders;
  c.borderScale = borderScale;
  Push(std::move(c));
}

void Renderer2D::DrawText(std::string_view text, float fontSize, const glm::vec4& colour,
                          const Rect& rect, TextAnchor alignment, const Font* font) {
  Draw2DCommand c;
  c.kind = Draw2DCommand::Kind::Text;
  // Copied, because the caller's view may be gone by the time the list is replayed.
  c.text = std::string(text);
  c.fontSize = fontSize;
  c.colour = colour;
  c.rect = rect;
  c.alignment = alignment;
  c.font = font;
  Push(std::move(c));
}

void Renderer2D::PushClip(const Rect& rect) {
  Draw2DCommand c;
  c.kind = Draw2DCommand::Kind::PushClip;
  c.rect = rect;
  Push(std::move(c));
}

void Renderer2D::PopClip() {
  Draw2DCommand c;
  c.kind = Draw2DCommand::Kind::PopClip;
  Push(std::move(c));
}

glm::vec2 Renderer2D::MeasureText(std::string_view text, float fontSize, const Font* font) {
  Font& f = font ? const_cast<Font&>(*font) : Font::Default();
  // The font measures at size 1, so the result scales directly with the font size.
  return f.Measure(text) * fontSize;
}

const std::vector<Draw2DCommand>& Renderer2D::DrawList() {
  return List();
}
glm::vec2 Renderer2D::ScreenSize() {
  return Graphics::ScreenSize();
}

namespace Draw2DBatch {

void DrawAndClear(Backend& backend, glm::ivec2 screen) {
  auto& list = List();
  if (list.empty()) return;
  // Lay every text out once first: new glyphs may grow an atlas, which would
  // move the uv rects of runs laid out before them.
  for (const Draw2DCommand& c : list)
    if (c.kind == Draw2DCommand::Kind::Text) FontOf(c).Measure(c.text);
  Mesh& mesh = BatchMesh();
  mesh.Clear();
  Builder builder(mesh);
  for (const Draw2DCommand& c : list) builder.Command(c);
  // Cleared before the early return below, so commands that produced no quads do not pile up. The
  // batches hold copies and do not refer to the list.
  list.clear();
  if (mesh.indices.empty()) return;
  DrawItem item;
  item.mesh = mesh.GpuHandle();
  // One unit is one pixel, with the origin in the lower left corner.
  item.viewProj = glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f, static_cast<float>(screen.y),
                             -1.0f, 1.0f);
  item.blend = Blend::Alpha;
  // With no depth test or writes, the order of the batches alone decides what covers what.
  item.depthTest = false;
  item.depthWrite = false;
  item.cullBack = false;
  for (const Batch& b : builder.batches()) {
    // The scissor is switched on for clipped batches and off again after each, so the next batch
    // without a clip is not cut. The casts drop fractions: an edge at 10.7 becomes 10.
    if (b.clip)
      backend.SetScissor(true, static_cast<int>(b.clip->x), static_cast<int>(b.clip->y),
                         static_cast<int>(b.clip->width), static_cast<int>(b.clip->height));
    item.indexStart = b.indexStart;
    item.indexCount = b.indexCount;
    item.texture = b.texture->GpuHandle();
    item.coverageTexture = b.coverage;
    const Draw2DSurface& sf = b.surface;
    item.program = sf.shader ? Graphics::SceneProgram(*sf.shader) : 0;
    item.texture2 = sf.texture2 ? sf.texture2->GpuHandle() : 0;
    item.params[0] = sf.params[0];
    item.params[1] = sf.params[1];
    item.uvTransform = sf.uvTransform;
    // A quad whose surface shader has no program, shown by 0, is left out, since program 0 is also
    // what a quad without a surface shader passes.
    if (!sf.shader || item.program) backend.Draw(item);
    if (b.clip) backend.SetScissor(false, 0, 0, 0, 0);
  }
}

void Reset() {
  // Drops commands still waiting without drawing them, along with the last built mesh.
  List().clear();
  BatchMesh().Clear();
}

}  // namespace Draw2DBatch
}  // namespace Engine
