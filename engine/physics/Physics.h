#pragma once
/// \file
/// Scene-wide physics settings and queries.
#include <glm/glm.hpp>
#include <limits>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

class Physics {
 public:
  static constexpr int DefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Back to (0, -9.81, 0) when the runtime's physics world ends.
  static inline glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  // The nearest collider hit by the ray on the given layers. Triggers are hit
  // only when asked; the direction need not be normalised.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                      bool hitTriggers = false);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                      float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
  // Every collider on the given layers that a sphere of `radius` touches as it
  // sweeps from `origin` along `direction`: the first touch of each, nearest
  // first. Triggers only when asked; shapes already touching at the start may
  // be missed, as the sweep sees surfaces it reaches.
  static std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius,
                                               const glm::vec3& direction,
                                               float maxDistance = Infinity,
                                               int layerMask = DefaultRaycastLayers,
                                               bool hitTriggers = false);
};

}  // namespace Engine
