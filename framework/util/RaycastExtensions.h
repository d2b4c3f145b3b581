#pragma once
/// \file
/// A cone-shaped physics query built on the engine's sphere sweep.
#include <vector>

#include "engine/physics/Physics.h"

class RaycastExtensions {
 public:
  // Colliders on `layerMask` swept by a sphere of `maxRadius` (from origin
  // - (0, 0, maxRadius), along `direction`, for `maxDistance`) whose hit point
  // lies within `coneAngle` degrees of `direction` as seen from `origin`.
  static std::vector<Engine::RaycastHit> ConeCastAll(const glm::vec3& origin,
                                                     const glm::vec3& direction, float coneAngle,
                                                     float maxRadius, float maxDistance,
                                                     int layerMask);
};
