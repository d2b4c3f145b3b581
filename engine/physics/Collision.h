#pragma once
/// \file
/// What a behaviour is told when its collider starts touching another one.
/// Every field is seen from the receiving side: `collider` is the other one.
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  glm::vec3 point{0.0f};
  // Points away from the other collider, towards the receiver.
  glm::vec3 normal{0.0f};
  float separation = 0.0f;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if it has one
  // The receiver's velocity minus the other's, both taken before the step.
  glm::vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;

  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace Engine
