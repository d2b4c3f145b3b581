/*
 * Turns the number of active RectTransform children into columns and rows, then writes anchors,
 * size and position into each of those children. SetLayout runs on enable and on each LateUpdate,
 * so values set on a child by hand are overwritten. A flexible grid normally reads its own
 * rectangle through Fits. With fitContent the dependency turns round and the grid sets the
 * rectangle, so GridSize does not ask Fits then.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

void GridLayoutGroup::Reflect(Fields<GridLayoutGroup>& f) {
  f.Field("padding", &GridLayoutGroup::padding);
  f.Field("cellSize", &GridLayoutGroup::cellSize);
  f.Field("spacing", &GridLayoutGroup::spacing);
  f.Field("startAxis", &GridLayoutGroup::startAxis);
  f.Field("constraint", &GridLayoutGroup::constraint);
  f.Field("constraintCount", &GridLayoutGroup::constraintCount);
  f.Field("fitContent", &GridLayoutGroup::fitContent);
}

// How many cells fit along an axis of the grid's own rectangle.
int GridLayoutGroup::Fits(int axis) const {
  const float length = axis == 0 ? rectTransform()->rect().width : rectTransform()->rect().height;
  const float pad = axis == 0 ? padding.x + padding.y : padding.z + padding.w;
  const float step = cellSize[axis] + spacing[axis];
  // A step of zero or less would make the division below meaningless, so such a grid gets one
  // cell.
  if (step <= 0) return 1;
  // n cells have only n - 1 gaps, so one spacing is added before dividing: length 320, no padding,
  // cells of 100 and spacing 10 give 330 / 110 = 3.
  return std::max(1, static_cast<int>(std::floor((length - pad + spacing[axis]) / step)));
}

glm::ivec2 GridLayoutGroup::GridSize(int count) const {
  if (count <= 0) return {0, 0};
  const int fixed = std::max(1, constraintCount);
  // Rounds up, so a part-filled line counts: 7 cells over 3 lines give (7 + 2) / 3 = 3.
  auto perLine = [count](int lines) { return (count + lines - 1) / lines; };
  int columns = 0;
  if (constraint == Constraint::FixedColumnCount)
    columns = fixed;
  else if (constraint == Constraint::FixedRowCount)
    columns = perLine(fixed);
  else if (fitContent)  // a flexible grid that sizes itself is one line along its start axis
    columns = startAxis == Axis::Horizontal ? count : 1;
  else
    columns = startAxis == Axis::Horizontal ? Fits(0) : perLine(Fits(1));
  columns = std::clamp(columns, 1, count);
  return {columns, perLine(columns)};
}

void GridLayoutGroup::SetLayout() {
  RectTransform* self = rectTransform();
  if (!self) return;
  std::vector<RectTransform*> cells;
  for (Transform* child : self->children())
    if (auto* rt = dynamic_cast<RectTransform*>(child); rt && rt->gameObject()->activeSelf())
      cells.push_back(rt);
  const glm::ivec2 grid = GridSize(static_cast<int>(cells.size()));
  if (fitContent) {
    const glm::vec2 n(grid);
    // The inner max stops an empty grid from subtracting a gap, so only the padding is left.
    const glm::vec2 used =
        glm::max(n * cellSize + glm::max(n - 1.0f, 0.0f) * spacing, glm::vec2(0.0f));
    const glm::vec2 pad{padding.x + padding.y, padding.z + padding.w};
    // Only where the anchors do not stretch it, so the size is its own.
    for (int a = 0; a < 2; ++a)
      if (self->anchorMin[a] == self->anchorMax[a]) self->sizeDelta[a] = used[a] + pad[a];
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    const int k = static_cast<int>(i);
    // An empty grid is {0, 0}, but then the loop does not run, so nothing is divided by zero.
    const int col = startAxis == Axis::Horizontal ? k % grid.x : k / grid.y;
    const int row = startAxis == Axis::Horizontal ? k / grid.x : k % grid.y;
    RectTransform* c = cells[i];
    c->anchorMin = c->anchorMax = {0, 1};
    c->sizeDelta = cellSize;
    const float left = padding.x + static_cast<float>(col) * (cellSize.x + spacing.x);
    const float top = padding.z + static_cast<float>(row) * (cellSize.y + spacing.y);
    // The position is that of the pivot, measured from the upper-left corner with y up, hence the
    // minus sign.
    c->SetAnchoredPosition(
        {left + cellSize.x * c->pivot.x, -(top + cellSize.y * (1 - c->pivot.y))});
  }
}

}  // namespace Engine
