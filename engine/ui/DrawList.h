#pragma once
/// \file
/// What a canvas asks the renderer to draw, in order: textured quads (plain,
/// nine-sliced, or cut for fill gauges) and text runs, all in screen pixels
/// with the origin at the bottom-left.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/platform/Rect.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FontMaterial.h"

namespace Engine {

class Graphic;
struct Material;

struct UiQuad {
  Rect rect;
  Rect uv{0, 0, 1, 1};   // the part of the texture (v up)
  std::string texture;   // an asset address; empty draws a flat colour
  Sprite runtimeSprite;  // drawn instead of `texture` while it has a texture
  // Nine-slicing: border widths in texture pixels (left, bottom, right,
  // top), drawn at borderScale screen pixels per texture pixel.
  bool sliced = false;
  SliceBorders border;
  float borderScale = 1;
  // An image's material of a surface shader, drawn with it (unsliced); none: the plain quad.
  const Material* material = nullptr;
};

struct UiTextRun {
  Rect rect;
  std::string text;     // UTF-8
  std::string font;     // an asset address; empty is the default font
  float fontSize = 14;  // pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontEffects effects;  // outline width and shadow offset in pixels
};

struct UiDrawItem {
  enum class Kind { Quad, Text };
  Kind kind = Kind::Quad;
  glm::vec4 color{1.0f};  // already multiplied by the canvas groups' alpha
  UiQuad quad;
  UiTextRun textRun;
  bool clipped = false;
  Rect clip;  // when clipped: draw only inside it
  const Graphic* source = nullptr;
};

struct UiDrawList {
  int sortingOrder = 0;
  std::vector<UiDrawItem> items;
};

}  // namespace Engine
