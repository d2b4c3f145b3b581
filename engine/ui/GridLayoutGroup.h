#pragma once
/// \file
/// Places the active children of its rectangle in a grid of equal cells, from
/// the upper-left corner, row by row (or column by column). With fitContent
/// its own size follows the grid, so a scroll view's content can be a grid.
#include <glm/glm.hpp>

#include "engine/ui/UIBehaviour.h"

namespace Engine {

class GridLayoutGroup : public UIBehaviour {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  glm::vec4 padding{0.0f};  // left, right, top, bottom
  glm::vec2 cellSize{100.0f};
  glm::vec2 spacing{0.0f};
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  bool fitContent = false;

  // Columns and rows for `count` cells.
  glm::ivec2 GridSize(int count) const;
  // Places the children now (also done when enabled and after every frame's updates).
  void SetLayout();

  void OnEnable() override { SetLayout(); }
  void LateUpdate() override { SetLayout(); }

  static void Reflect(Fields<GridLayoutGroup>& f);

 private:
  int Fits(int axis) const;
};

}  // namespace Engine
