#pragma once
/// \file
/// A body moved by the physics step. Dynamic bodies fall, collide and write
/// their pose to the transform after each step; kinematic bodies are moved by
/// code (MovePosition/MoveRotation at the next step, or by their transform) and
/// push dynamic bodies without being pushed. Colliders on this object and its
/// children (down to the next Rigidbody) belong to it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine {

namespace detail {
struct BodyLink;
}

// Bit values of the axes a body may not move or turn along (world axes).
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;

  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool value);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool value);
  float mass() const { return _mass; }
  void SetMass(float value);
  // Linear and angular damping per second: v *= 1 / (1 + drag * dt) each step.
  float drag() const { return _drag; }
  void SetDrag(float value) { _drag = value < 0 ? 0 : value; }
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float value) { _angularDrag = value < 0 ? 0 : value; }
  RigidbodyConstraints constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints value);

  // The body's pose; reading it takes in a transform moved by code first.
  glm::vec3 position() const;
  glm::quat rotation() const;
  // Teleports body and transform at once.
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  // Physics moves: the body reaches the pose at the next step; a kinematic
  // body sweeps there with the matching velocity, so it pushes what it meets.
  void MovePosition(const glm::vec3& p);
  void MoveRotation(const glm::quat& q);

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const glm::vec3& w);
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Fields<Rigidbody>& f);

 private:
  friend class PhysicsWorld;
  void ApplySettings();

  bool _isKinematic = false;
  bool _useGravity = true;
  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  std::unique_ptr<detail::BodyLink> _link;
};

}  // namespace Engine
