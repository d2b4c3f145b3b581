#pragma once
/// \file
/// A transform laid out inside its parent's rectangle, as UI canvases need.
///
/// Sizes and positions are canvas units; a root canvas maps them to screen
/// pixels by its scale factor. anchorMin/anchorMax place a box inside the
/// parent's rectangle (fractions of it); sizeDelta is how much bigger than
/// that box this rectangle is; pivot is the point (fractions of this
/// rectangle) that sits at the anchors' reference point plus
/// anchoredPosition. anchoredPosition is the transform's local x and y, so
/// tweens and clips that move a transform move UI elements too. Local scale
/// scales about the pivot; rotation is not part of the layout.
#include <glm/glm.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/platform/Rect.h"

namespace Engine {

class RectTransform : public Transform {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};

  glm::vec2 anchoredPosition() const { return glm::vec2(localPosition()); }
  void SetAnchoredPosition(glm::vec2 p) { SetLocalPosition({p.x, p.y, localPosition().z}); }

  // This rectangle in its own units, relative to the pivot.
  Rect rect() const;
  // Where it is on the screen, in pixels (origin bottom-left).
  Rect ScreenRect() const;
  // Screen pixels per unit of this rectangle.
  glm::vec2 ScreenScale() const;
  // A screen point in this rectangle's own units, relative to its pivot
  // (the space of rect()).
  glm::vec2 ScreenPointToLocal(glm::vec2 screenPoint) const;
  // Is the screen point on this rectangle? Edges count as inside.
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;

  // Gives an object a RectTransform in place of its plain transform, if it has none.
  static RectTransform* Ensure(GameObject* go);

  // Where a rectangle sits on the screen. Walks over a whole canvas place
  // each child in its parent's layout instead of climbing to the root again.
  struct Layout {
    glm::vec2 origin;  // the pivot on the screen
    glm::vec2 scale;   // pixels per unit
    glm::vec2 size;    // units
    glm::vec2 pivot;
    Rect screenRect() const;
  };
  Layout ComputeLayout() const;
  // This rectangle placed in its parent's layout (not for a root canvas).
  Layout PlaceIn(const Layout& parent) const;

  static void Reflect(Fields<RectTransform>& f);
};

}  // namespace Engine
