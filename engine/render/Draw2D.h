#pragma once
/// \file
/// Screen-space drawing for the UI canvas: quads (solid, textured, 9-sliced)
/// and text runs. Coordinates are window pixels with the origin at the
/// lower-left corner and y up, the same as pointer positions.
///
/// Submit at any time during a frame (Update, LateUpdate, onAnimate or
/// onRender); the list is drawn in submission order over the finished 3D image
/// just before present, then cleared. Headless runs keep the same list, so a
/// canvas can be checked through DrawList() without a GPU.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/Rect.h"

namespace Engine {

class Texture;
class Font;
class Shader;
struct Material;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Widths of a texture's unstretched borders, in texture pixels.
struct SliceBorders {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// A quad drawn with a material's surface shader instead of the plain 2D shading: the shader, its
// second texture and vectors, and the main texture's scale (xy) and offset (zw).
struct Draw2DSurface {
  const Shader* shader = nullptr;  // none: the plain 2D shading
  const Texture* texture2 = nullptr;
  glm::vec4 params[2]{};
  glm::vec4 uvTransform{1, 1, 0, 0};
  bool operator==(const Draw2DSurface&) const = default;
};

struct Draw2DCommand {
  enum class Kind { Quad, Sliced, Text, PushClip, PopClip };
  Kind kind = Kind::Quad;
  Rect rect;                         // where, in window pixels (the clip rect for PushClip)
  glm::vec4 colour{1, 1, 1, 1};      // multiplies the texture or the glyphs
  const Texture* texture = nullptr;  // none: a solid quad
  Rect uv{0, 0, 1, 1};               // part of the texture (Quad, Sliced)
  SliceBorders borders;              // Sliced: texture-pixel borders
  float borderScale = 1;             // Sliced: screen pixels per texture pixel of border
  std::string text;                  // Text: UTF-8
  float fontSize = 0;                // Text: pixel height of one line
  TextAnchor alignment = TextAnchor::UpperLeft;
  const Font* font = nullptr;  // Text: none means the default font
  Draw2DSurface surface;       // Quad
};

class Renderer2D {
 public:
  // A solid (texture null) or textured quad; `uv` picks a part of the texture.
  static void DrawQuad(const Rect& rect, const glm::vec4& colour, const Texture* texture = nullptr,
                       const Rect& uv = {0, 0, 1, 1});
  // A quad drawn with `material`'s surface shader: `texture` is its main texture, of which
  // `textureRect` (a fraction of it) spans the quad; `uv` picks a part of that span.
  static void DrawQuad(const Rect& rect, const glm::vec4& colour, const Texture* texture,
                       const Rect& textureRect, const Rect& uv, const Material& material);
  // A 9-sliced quad: the corners keep their size (borders × borderScale), the
  // edges stretch along one axis and the centre along both. `uv` is the part
  // of the texture that is sliced; the borders are pixels of it.
  static void DrawSliced(const Rect& rect, const glm::vec4& colour, const Texture* texture,
                         const SliceBorders& borders, float borderScale = 1,
                         const Rect& uv = {0, 0, 1, 1});
  // A text run laid out inside `rect` (lines wrap at '\n' only).
  static void DrawText(std::string_view text, float fontSize, const glm::vec4& colour,
                       const Rect& rect, TextAnchor alignment, const Font* font = nullptr);
  // Everything until the matching PopClip is cut to `rect` (nested clips intersect).
  static void PushClip(const Rect& rect);
  static void PopClip();

  // The size in pixels that DrawText gives `text` (width of the widest line,
  // line height × lines); works headless.
  static glm::vec2 MeasureText(std::string_view text, float fontSize, const Font* font = nullptr);

  // This frame's list so far (kept until it is drawn at present).
  static const std::vector<Draw2DCommand>& DrawList();
  // The window's drawable size in pixels (540 × 960 headless).
  static glm::vec2 ScreenSize();
};

}  // namespace Engine
