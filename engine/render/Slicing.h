#pragma once
/// \file
/// 9-slice geometry shared by sprites and the 2D list: the corners keep their
/// size, edges stretch along one axis, the centre along both. Borders that do
/// not fit are scaled down together.
#include <vector>

#include "engine/platform/Rect.h"

namespace Engine {

struct SlicePiece {
  Rect rect;
  Rect uv;
};

// `borders` (left, bottom, right, top) in destination units; `uvBorders` the
// same borders as fractions of the texture.
std::vector<SlicePiece> NineSlice(const Rect& dest, glm::vec4 borders, glm::vec4 uvBorders);

}  // namespace Engine
