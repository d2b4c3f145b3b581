/*
 * Cuts the destination and the texture at the border lines into matching three by three grids and
 * returns the non-empty pieces, row by row from the bottom.
 */
#include "engine/render/Slicing.h"

namespace Engine {

std::vector<SlicePiece> NineSlice(const Rect& dest, glm::vec4 b, glm::vec4 uvb) {
  // Borders of 30 and 30 on a width of 40 scale by 2/3 to 20 each, leaving no centre.
  const float sx = b.x + b.z > dest.width && b.x + b.z > 0 ? dest.width / (b.x + b.z) : 1.0f;
  const float sy = b.y + b.w > dest.height && b.y + b.w > 0 ? dest.height / (b.y + b.w) : 1.0f;
  const float xs[4] = {dest.x, dest.x + b.x * sx, dest.xMax() - b.z * sx, dest.xMax()};
  const float ys[4] = {dest.y, dest.y + b.y * sy, dest.yMax() - b.w * sy, dest.yMax()};
  const float us[4] = {0, uvb.x, 1 - uvb.z, 1};
  const float vs[4] = {0, uvb.y, 1 - uvb.w, 1};
  std::vector<SlicePiece> out;
  out.reserve(9);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const Rect r{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (r.width <= 0 || r.height <= 0) continue;
      out.push_back({r, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}});
    }
  }
  return out;
}

}  // namespace Engine
