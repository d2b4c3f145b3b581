/*
 * Puts box, sphere and capsule colliders into the physics world and answers nearest-point queries
 * on them. Enabling a collider adds it to PhysicsWorld and disabling or destroying it takes it
 * out. Setters store the new value and go through ShapeChanged, which asks for a rebuild while the
 * collider is in the world. MakeShape and ClosestPoint of a shape apply the same scale rules, so
 * queries agree with what Bullet simulates.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Callers pass a radius that is not negative, so a point at the exact centre takes the first
// branch and the division never sees a zero length.
glm::vec3 ClosestOnSphere(const glm::vec3& centre, float radius, const glm::vec3& p) {
  const glm::vec3 d = p - centre;
  const float len = glm::length(d);
  return len <= radius ? p : centre + d * (radius / len);
}

}  // namespace

// The link exists from construction on, so inWorld can be read before the collider was ever
// enabled.
Collider::Collider() : _link(std::make_unique<detail::ColliderLink>()) {}

// Find may return null, which covers a collider that outlives the world.
Collider::~Collider() {
  if (_link->inWorld)
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Remove(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }

void Collider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->Remove(this);
}

void Collider::SetIsTrigger(bool value) {
  if (_isTrigger == value) return;
  _isTrigger = value;
  ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& value) {
  _center = value;
  ShapeChanged();
}

// Outside the world there is nothing to rebuild, so setters work at any time and just keep the
// value.
void Collider::ShapeChanged() {
  if (_link->inWorld) PhysicsWorld::Get().Rebuild(this);
}

Rigidbody* Collider::attachedRigidbody() const { return PhysicsWorld::NearestBody(this); }

// ---- box ----

void BoxCollider::SetSize(const glm::vec3& value) {
  _size = value;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
  // The absolute value keeps the half extents positive under a mirrored scale: size 2 at scale -3
  // gives 3.
  const glm::vec3 half = glm::abs(_size * scale) * 0.5f;
  // Bullet keeps the outer size and shrinks its margin for thin boxes.
  return std::make_unique<btBoxShape>(detail::ToBt(half));
}

glm::vec3 BoxCollider::ClosestPoint(const glm::vec3& worldPoint) const {
  const Transform* t = transform();
  const glm::vec3 local = t->InverseTransformPoint(worldPoint);
  // Clamping happens in local space, so the size is taken unscaled and a rotated box needs no
  // extra work.
  const glm::vec3 half = glm::abs(_size) * 0.5f;
  return t->TransformPoint(glm::clamp(local, _center - half, _center + half));
}

void BoxCollider::Reflect(Fields<BoxCollider>& f) {
  ReflectCommon(f);
  f.Field("_size", &BoxCollider::_size);
}

// ---- sphere ----

void SphereCollider::SetRadius(float value) {
  _radius = value;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
  // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, -3, 2) becomes 1.5.
  const float s = std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
  return std::make_unique<btSphereShape>(std::fabs(_radius) * s);
}

glm::vec3 SphereCollider::ClosestPoint(const glm::vec3& worldPoint) const {
  const Transform* t = transform();
  const glm::vec3 scale = t->lossyScale();
  const float s = std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
  return ClosestOnSphere(t->TransformPoint(_center), std::fabs(_radius) * s, worldPoint);
}

void SphereCollider::Reflect(Fields<SphereCollider>& f) {
  ReflectCommon(f);
  f.Field("_radius", &SphereCollider::_radius);
}

// ---- capsule ----

void CapsuleCollider::SetRadius(float value) {
  _radius = value;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  _height = value;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  _direction = std::clamp(axis, 0, 2);
  ShapeChanged();
}

float CapsuleCollider::WorldRadius(const glm::vec3& scale) const {
  // Clamped again because the field table reaches _direction directly, past SetDirection. The
  // other two axes set the radius: for direction 1 they are z and x.
  const int a = std::clamp(_direction, 0, 2);
  return std::fabs(_radius) * MaxAbs(scale[(a + 1) % 3], scale[(a + 2) % 3]);
}

float CapsuleCollider::WorldHalfSegment(const glm::vec3& scale) const {
  const int a = std::clamp(_direction, 0, 2);
  const float halfHeight = std::fabs(_height * scale[a]) * 0.5f;
  // The caps come off the half height. Height 2 and radius 0.5 at scale 1 leave 0.5; when the
  // radius exceeds the half height the result is 0 and the capsule becomes a sphere.
  return std::max(0.0f, halfHeight - WorldRadius(scale));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
  const float r = WorldRadius(scale);
  // Bullet takes the distance between the cap centres, not the full height.
  const float h = WorldHalfSegment(scale) * 2.0f;
  switch (std::clamp(_direction, 0, 2)) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, h);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, h);
    default: return std::make_unique<btCapsuleShape>(r, h);
  }
}

glm::vec3 CapsuleCollider::ClosestPoint(const glm::vec3& worldPoint) const {
  const Transform* t = transform();
  const glm::vec3 scale = t->lossyScale();
  glm::vec3 axis(0.0f);
  axis[std::clamp(_direction, 0, 2)] = 1.0f;
  const glm::vec3 centre = t->TransformPoint(_center);
  const glm::vec3 dir = glm::normalize(t->TransformDirection(axis));
  const float half = WorldHalfSegment(scale);
  // Projects the point onto the core segment; the capsule is then a sphere around that spot.
  const float along = std::clamp(glm::dot(worldPoint - centre, dir), -half, half);
  return ClosestOnSphere(centre + dir * along, WorldRadius(scale), worldPoint);
}

void CapsuleCollider::Reflect(Fields<CapsuleCollider>& f) {
  ReflectCommon(f);
  f.Field("_radius", &CapsuleCollider::_radius);
  f.Field("_height", &CapsuleCollider::_height);
  f.Field("_direction", &CapsuleCollider::_direction);
}

}  // namespace Engine
