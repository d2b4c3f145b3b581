/*
 * Answers ray and sphere-sweep queries against the colliders in the physics world. The static
 * Physics calls find the world and forward to it, reporting no hit when there is none.
 * PhysicsWorld then brings Bullet up to date, runs the query with a callback that filters by
 * layer, trigger flag and pending destruction, and turns hit fractions back into distances. The
 * ray callback narrows to one nearest collider, while the sweep callback gathers one hit per
 * collider.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

using detail::ToBt;
using detail::ToGlm;

GameObject* Collision::gameObject() const {
  return collider ? collider->gameObject() : nullptr;
}
Transform* Collision::transform() const {
  return collider ? collider->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const {
  return collider ? collider->transform() : nullptr;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, bool hitTriggers) {
  PhysicsWorld* world = PhysicsWorld::Find();
  if (!world) return false;
  return world->Raycast(origin, direction, maxDistance, layerMask, hitTriggers, hit);
}

// For callers that need just a yes or no: the hit is dropped and triggers are ignored.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      int layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, false);
}

namespace {

// The nearest hit that passes our layer and trigger rules; compounds report
// which child was hit, so each collider is judged on its own.
struct NearestHit : btCollisionWorld::RayResultCallback {
  int layerMask = 0;
  bool hitTriggers = false;
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Without shape info the object has no child to name, and -1 tells Resolve so.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::Resolve(r.m_collisionObject, child);
    // Returning the unchanged fraction rejects a hit without shortening the ray, so a solid
    // collider behind a skipped trigger is still found.
    if (!c || c->IsDestroying() || (c->isTrigger() && !hitTriggers)) return m_closestHitFraction;
    // Bit n of the mask admits layer n, so layers must lie in 0 to 31. The default mask clears bit
    // 2, which turns layer 2 away.
    if (!((layerMask >> c->gameObject()->layer) & 1)) return m_closestHitFraction;
    // On equal fractions the first collider reported stays.
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    // A local normal is a direction, so it takes the object's rotation but not its position.
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                           int layerMask, bool hitTriggers, RaycastHit& hit) {
  const float len = glm::length(dir);
  // Written as a negated comparison so that a NaN distance is refused as well as zero and negative
  // ones. On every false return the caller's hit is left untouched.
  if (len < 1e-12f || !(maxDistance > 0)) return false;
  // Bullet needs a finite segment; the road is far shorter than this.
  const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  // The direction is normalised here, which makes the fraction convert straight to distance: with
  // a maximum of 20, a hit at fraction 0.25 is 5 units away.
  const glm::vec3 to = origin + dir / len * reach;
  // Order matters: the ray test culls by broadphase boxes, so transforms are pulled first and the
  // boxes refreshed from them. Otherwise an object moved since the last step could be missed.
  PullTransforms();
  _world.updateAabbs();
  NearestHit cb;
  cb.layerMask = layerMask;
  cb.hitTriggers = hitTriggers;
  _world.rayTest(ToBt(origin), ToBt(to), cb);
  if (!cb.collider) return false;
  hit.collider = cb.collider;
  hit.distance = cb.m_closestHitFraction * reach;
  hit.point = origin + dir / len * hit.distance;
  hit.normal = glm::normalize(ToGlm(cb.normal));
  return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const glm::vec3& origin, float radius,
                                               const glm::vec3& direction, float maxDistance,
                                               int layerMask, bool hitTriggers) {
  PhysicsWorld* world = PhysicsWorld::Find();
  if (!world) return {};
  return world->SphereCastAll(origin, radius, direction, maxDistance, layerMask, hitTriggers);
}

namespace {

// Every collider the sweep meets, each at its first touch. The closest
// fraction stays at 1 so Bullet keeps reporting the farther ones too.
struct AllSweepHits : btCollisionWorld::ConvexResultCallback {
  int layerMask = 0;
  bool hitTriggers = false;
  struct Hit {
    Collider* collider;
    float fraction;
    btVector3 point, normal;
  };
  // Holds at most one entry per collider, in the order Bullet reports them; sorting waits until
  // the sweep is over.
  std::vector<Hit> hits;

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                           bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::Resolve(r.m_hitCollisionObject, child);
    if (!c || c->IsDestroying() || (c->isTrigger() && !hitTriggers)) return m_closestHitFraction;
    if (!((layerMask >> c->gameObject()->layer) & 1)) return m_closestHitFraction;
    const btVector3 normal =
        normalInWorldSpace
            ? r.m_hitNormalLocal
            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Bullet may report the same collider more than once in a sweep, so a repeat replaces the
    // stored hit only when it comes earlier.
    auto it = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.collider == c; });
    if (it == hits.end()) {
      hits.push_back({c, r.m_hitFraction, r.m_hitPointLocal, normal});
    } else if (r.m_hitFraction < it->fraction) {
      *it = {c, r.m_hitFraction, r.m_hitPointLocal, normal};
    }
    return m_closestHitFraction;
  }
};

}  // namespace

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius,
                                                    const glm::vec3& dir, float maxDistance,
                                                    int layerMask, bool hitTriggers) {
  const float len = glm::length(dir);
  // The radius must be positive too; bad input gives an empty list.
  if (len < 1e-12f || !(maxDistance > 0) || !(radius > 0)) return {};
  const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  const glm::vec3 unit = dir / len;
  PullTransforms();
  // Same order as in Raycast: the sweep also culls by these boxes.
  _world.updateAabbs();
  btSphereShape sphere(radius);
  // Both poses keep the identity rotation, so the sphere just slides from one origin to the other.
  btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
  from.setOrigin(ToBt(origin));
  to.setOrigin(ToBt(origin + unit * reach));
  AllSweepHits cb;
  cb.layerMask = layerMask;
  cb.hitTriggers = hitTriggers;
  _world.convexSweepTest(&sphere, from, to, cb);
  std::vector<RaycastHit> out;
  for (const auto& h : cb.hits) {
    // A zero-length normal is passed on as zero, since dividing by its length would give NaN.
    const btScalar n = h.normal.length();
    // The distance is how far the sphere's centre travels, not how far away the touch point is. A
    // sphere of radius 0.5 heading straight at a wall 10 units off touches at about 9.5.
    out.push_back({ToGlm(h.point), n > 0 ? ToGlm(h.normal / n) : glm::vec3(0.0f),
                   h.fraction * reach, h.collider});
  }
  // Hits at equal distance come out in no particular order.
  std::sort(out.begin(), out.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

}  // namespace Engine
