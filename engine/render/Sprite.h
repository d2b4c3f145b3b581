#pragma once
/// \file
/// A sprite: a rectangle of a texture, with the point it is placed by and the
/// nine-slice borders that keep its corners unstretched.
#include "engine/platform/Rect.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Texture.h"

namespace Engine {

struct Sprite {
  Texture* texture = nullptr;
  Rect rect;              // pixels from the texture's lower-left corner
  glm::vec2 pivot{0.5f};  // fraction of the rect
  SliceBorders border;    // pixels of the rect, as SliceBorders

  // The whole texture, placed by its centre.
  static Sprite Whole(Texture* texture) {
    if (!texture) return {};
    Sprite s;
    s.texture = texture;
    s.rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return s;
  }
  // The rect as a fraction of the texture (v up), the whole of it without one.
  Rect UV() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
  }
};

}  // namespace Engine
