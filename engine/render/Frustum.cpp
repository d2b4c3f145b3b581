#include "engine/render/Frustum.h"

namespace Engine {

namespace {
constexpr float Margin = 1e-3f;  // world units, so rounding never drops a box that touches
}

Frustum::Frustum(const glm::mat4& m) : _all(false) {
  // Rows of the clip matrix: a point is inside when -w <= x, y, z <= w (GL depth range).
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  _planes[0] = r3 + r0;
  _planes[1] = r3 - r0;
  _planes[2] = r3 + r1;
  _planes[3] = r3 - r1;
  _planes[4] = r3 + r2;
  _planes[5] = r3 - r2;
  for (glm::vec4& p : _planes) {
    const float length = glm::length(glm::vec3(p));
    if (length > 0) p /= length;
  }
}

bool Frustum::Sees(const glm::vec3& min, const glm::vec3& max) const {
  if (_all) return true;
  for (const glm::vec4& p : _planes) {
    // The box corner furthest along the plane's normal.
    const glm::vec3 far(p.x >= 0 ? max.x : min.x, p.y >= 0 ? max.y : min.y,
                        p.z >= 0 ? max.z : min.z);
    if (glm::dot(glm::vec3(p), far) + p.w < -Margin) return false;
  }
  return true;
}

Bounds WorldBounds(const Bounds& local, const glm::mat4& model) {
  const glm::vec3 centre = glm::vec3(model * glm::vec4(local.center, 1));
  const glm::vec3 half = local.size * 0.5f;
  glm::vec3 extent(0);
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(glm::vec3(model[axis])) * half[axis];
  return {centre, extent * 2.0f};
}

}  // namespace Engine
