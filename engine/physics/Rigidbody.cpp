/*
 * Keeps a body's settings and forwards them, along with velocities, forces and poses, to the
 * Bullet body in its link. Enabling adds the body to the physics world, whose step carries out
 * pending moves and writes the resulting pose to the transform. Setters store their value even
 * outside the world, because the world has the settings applied again whenever it adds or rebuilds
 * the body. Forces are dropped outside the world, while moves go straight to the transform.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

using detail::ToBt;
using detail::ToGlm;

Rigidbody::Rigidbody() : _link(std::make_unique<detail::BodyLink>()) {
  _link->owner.body = this;
  _link->body.setUserPointer(&_link->owner);
}

Rigidbody::~Rigidbody() {
  // The world holds a raw pointer to this body, so it must let go before the link is destroyed.
  if (_link->inWorld)
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Remove(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(this); }

void Rigidbody::OnDisable() {
  // Find rather than Get, so that disabling never creates a world.
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->Remove(this);
}

void Rigidbody::SetIsKinematic(bool value) {
  if (_isKinematic == value) return;
  // Stored before Refresh, since both the reapplied settings and the pair filter read it.
  // Re-adding the body makes Bullet choose its pairs afresh.
  _isKinematic = value;
  if (_link->inWorld) PhysicsWorld::Get().Refresh(this);
}

void Rigidbody::SetUseGravity(bool value) {
  _useGravity = value;
  if (_link->inWorld) ApplySettings();
}

void Rigidbody::SetMass(float value) {
  // Bullet treats mass 0 as static, so zero, negative and NaN values all become 1e-7.
  _mass = value > 1e-7f ? value : 1e-7f;
  if (_link->inWorld) ApplySettings();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
  _constraints = value;
  if (_link->inWorld) ApplySettings();
}

// Pushes the settings to Bullet. Switching kinematic needs the world's
// Refresh (remove and re-add); everything else applies in place.
void Rigidbody::ApplySettings() {
  btRigidBody& b = _link->body;
  int flags = b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (_isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.setCollisionFlags(flags);
  // Our bodies never sleep: walkers are moved every step, and a sleeping
  // body would miss teleports and trigger volumes moved onto it.
  b.setActivationState(DISABLE_DEACTIVATION);
  if (_isKinematic) {
    b.setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (_link->members.empty()) {
      // With no colliders, a sphere of radius 0.5 stands in: mass 1 gives 0.4 * 1 * 0.25 = 0.1 per
      // axis.
      btSphereShape(0.5f).calculateLocalInertia(_mass, inertia);
    } else {
      // RebuildBody fills the compound before calling here, even when the body uses its only
      // member's shape directly.
      _link->compound.calculateLocalInertia(_mass, inertia);
    }
    b.setMassProps(_mass, inertia);
  }
  b.updateInertiaTensor();
  int bodyFlags = b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  // Without this flag, the world's setGravity would give the body gravity again.
  if (!_useGravity) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
  b.setFlags(bodyFlags);
  b.setGravity(_useGravity && !_isKinematic ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
  b.setDamping(0, 0);  // drag is ours, applied before each step
  auto factor = [this](RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    // A frozen axis gets factor 0: FreezePositionX | FreezePositionZ gives (0, 1, 0).
    return btVector3(HasFlag(_constraints, x) ? 0 : 1, HasFlag(_constraints, y) ? 0 : 1,
                     HasFlag(_constraints, z) ? 0 : 1);
  };
  using C = RigidbodyConstraints;
  b.setLinearFactor(factor(C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
  b.setAngularFactor(factor(C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
}

glm::vec3 Rigidbody::position() const {
  if (!_link->inWorld) return transform()->position();
  PhysicsWorld::Get().PullTransform(const_cast<Rigidbody*>(this));
  return ToGlm(_link->body.getWorldTransform().getOrigin());
}

glm::quat Rigidbody::rotation() const {
  if (!_link->inWorld) return transform()->rotation();
  PhysicsWorld::Get().PullTransform(const_cast<Rigidbody*>(this));
  return ToGlm(_link->body.getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(const glm::vec3& p) {
  transform()->SetPosition(p);
  // Drops a queued move, which would otherwise override this teleport at the next step. A queued
  // rotation stays.
  _link->movePosition = false;
  if (_link->inWorld) PhysicsWorld::Get().PullTransform(this);
}

void Rigidbody::SetRotation(const glm::quat& q) {
  transform()->SetRotation(q);
  _link->moveRotation = false;
  if (_link->inWorld) PhysicsWorld::Get().PullTransform(this);
}

void Rigidbody::MovePosition(const glm::vec3& p) {
  if (!_link->inWorld) return transform()->SetPosition(p);
  // PullBody takes the target at the next step, so the last call before it wins.
  _link->movePosition = true;
  _link->targetPosition = p;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
  if (!_link->inWorld) return transform()->SetRotation(q);
  _link->moveRotation = true;
  _link->targetRotation = glm::normalize(q);
}

glm::vec3 Rigidbody::velocity() const { return ToGlm(_link->body.getLinearVelocity()); }
void Rigidbody::SetVelocity(const glm::vec3& v) { _link->body.setLinearVelocity(ToBt(v)); }
glm::vec3 Rigidbody::angularVelocity() const { return ToGlm(_link->body.getAngularVelocity()); }
void Rigidbody::SetAngularVelocity(const glm::vec3& w) { _link->body.setAngularVelocity(ToBt(w)); }

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!_link->inWorld || _isKinematic) return;
  btRigidBody& b = _link->body;
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(ToBt(force)); break;
    // Multiplying by mass cancels Bullet's division: 3 on mass 2 is force 6, again acceleration 3.
    case ForceMode::Acceleration: b.applyCentralForce(ToBt(force * _mass)); break;
    case ForceMode::Impulse: b.applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange:
      // Setting velocity directly bypasses the linear factor, so it is applied here to keep frozen
      // axes still.
      b.setLinearVelocity(b.getLinearVelocity() + ToBt(force) * b.getLinearFactor());
      break;
  }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!_link->inWorld || _isKinematic) return;
  btRigidBody& b = _link->body;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::Acceleration:
      // Adds one fixed step's worth at once, without needing the inertia: 10 over 0.02 s adds 0.2
      // rad/s.
      b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor() * Time::FixedDeltaTime());
      break;
    case ForceMode::VelocityChange:
      b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
      break;
  }
}

void Rigidbody::Reflect(Fields<Rigidbody>& f) {
  f.Field("_isKinematic", &Rigidbody::_isKinematic);
  f.Field("_useGravity", &Rigidbody::_useGravity);
  f.Field("_mass", &Rigidbody::_mass);
  f.Field("_drag", &Rigidbody::_drag);
  f.Field("_angularDrag", &Rigidbody::_angularDrag);
  f.Field("_constraints", &Rigidbody::_constraints);
}

}  // namespace Engine
