#pragma once
/// \file
/// How a UI text is drawn besides its colour (".fontmat" files): an outline
/// round every glyph and a drop shadow, so a label reads on any background,
///   {"outlineColor": "#1B2233", "outlineWidth": 6,
///    "shadowColor": "#00000080", "shadowOffset": [0, -6]}
/// Widths and offsets are canvas units; fields left out draw nothing.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Fields.h"

namespace Engine {

struct FontEffects {
  glm::vec4 outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;
  glm::vec4 shadowColor{0, 0, 0, 0};
  glm::vec2 shadowOffset{0, 0};

  static void Reflect(Fields<FontEffects>& f) {
    f.Field("outlineColor", &FontEffects::outlineColor);
    f.Field("outlineWidth", &FontEffects::outlineWidth);
    f.Field("shadowColor", &FontEffects::shadowColor);
    f.Field("shadowOffset", &FontEffects::shadowOffset);
  }
};

class FontMaterial : public Asset {
 public:
  FontEffects effects;

  static std::unique_ptr<Asset> Load(const std::string& address, const std::string& bytes,
                                     std::string& error);
};

}  // namespace Engine
