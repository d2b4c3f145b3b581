/*
 * Sweeps a sphere to gather candidate hits, then drops those whose hit point lies outside the
 * cone's angle.
 */
#include "framework/util/RaycastExtensions.h"

#include <algorithm>
#include <cmath>

namespace {

// Degrees between two vectors; 0 when either is too short to have a direction.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
  // The root of the product of the squared lengths is the product of the lengths, as the cosine
  // needs.
  const double lengths = std::sqrt(double{glm::dot(a, a)} * double{glm::dot(b, b)});
  if (lengths < 1e-15) return 0;
  // Rounding can push the quotient just past 1, where acos gives NaN.
  const double cosine = std::clamp(double{glm::dot(a, b)} / lengths, -1.0, 1.0);
  return static_cast<float>(glm::degrees(std::acos(cosine)));
}

}  // namespace

std::vector<Engine::RaycastHit> RaycastExtensions::ConeCastAll(const glm::vec3& origin,
                                                               const glm::vec3& direction,
                                                               float coneAngle, float maxRadius,
                                                               float maxDistance, int layerMask) {
  const glm::vec3 start = origin - glm::vec3(0, 0, maxRadius);
  std::vector<Engine::RaycastHit> hits =
      Engine::Physics::SphereCastAll(start, maxRadius, direction, maxDistance, layerMask);
  // The angle is measured from origin, not from the shifted start: along (0,0,1), a point offset
  // by (1,0,1) is at 45 degrees and goes when coneAngle is 30.
  std::erase_if(hits, [&](const Engine::RaycastHit& h) {
    return AngleBetween(direction, h.point - origin) > coneAngle;
  });
  return hits;
}
