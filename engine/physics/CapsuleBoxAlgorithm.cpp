#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <algorithm>
#include <cmath>

namespace Engine::detail {

namespace {

btVector3 Clamp(const btVector3& p, const btVector3& e) {
  return {std::clamp(p.x(), -e.x(), e.x()), std::clamp(p.y(), -e.y(), e.y()),
          std::clamp(p.z(), -e.z(), e.z())};
}

// How far inside the box a point is (by its nearest face), and that face.
btScalar Inside(const btVector3& p, const btVector3& e, int& axis) {
  btScalar best = BT_LARGE_FLOAT;
  for (int i = 0; i < 3; ++i) {
    const btScalar d = e[i] - std::fabs(p[i]);
    if (d < best) best = d, axis = i;
  }
  return best;
}

struct Contact {
  btVector3 normal;   // box to capsule, box frame
  btVector3 onBox;    // box frame
  btScalar distance;  // between segment and box surface; negative inside
};

Contact Near(const btVector3& p, const btVector3& e) {
  const btVector3 q = Clamp(p, e);
  const btVector3 d = p - q;
  const btScalar len = d.length();
  if (len > SIMD_EPSILON) return {d / len, q, len};
  int axis = 0;
  const btScalar depth = Inside(p, e, axis);
  btVector3 n(0, 0, 0);
  n[axis] = p[axis] < 0 ? -1 : 1;
  btVector3 onFace = p;
  onFace[axis] = n[axis] * e[axis];
  return {n, onFace, -depth};
}

// Half the slope of the squared distance from c + u t to the box; it never
// falls as t grows, since that distance is convex along the segment.
btScalar Slope(const btVector3& c, const btVector3& u, btScalar t, const btVector3& e) {
  btScalar s = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar p = c[i] + u[i] * t;
    if (p > e[i]) s += u[i] * (p - e[i]);
    if (p < -e[i]) s += u[i] * (p + e[i]);
  }
  return s;
}

// The segment parameter in [-h, h] nearest to the box: where the slope
// crosses zero, found exactly between the points where the segment meets a
// face plane (the slope is linear in between). When the segment passes
// through the box, the deepest of a few candidates stands in.
btScalar NearestAlong(const btVector3& c, const btVector3& u, btScalar h, const btVector3& e) {
  btScalar knots[8];
  int n = 0;
  knots[n++] = -h;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(u[i]) < SIMD_EPSILON) continue;
    for (btScalar side : {-e[i], e[i]}) {
      const btScalar t = (side - c[i]) / u[i];
      if (t > -h && t < h) knots[n++] = t;
    }
  }
  knots[n++] = h;
  for (int i = 1; i < n; ++i)  // at most eight: an insertion sort
    for (int j = i; j > 0 && knots[j] < knots[j - 1]; --j) std::swap(knots[j], knots[j - 1]);
  btScalar t = h;
  btScalar a = knots[0], sa = Slope(c, u, a, e);
  if (sa >= 0) {
    t = a;
  } else {
    for (int k = 1; k < n; ++k) {
      const btScalar b = knots[k], sb = Slope(c, u, b, e);
      if (sb >= 0) {
        t = sb - sa > SIMD_EPSILON ? a - sa * (b - a) / (sb - sa) : a;
        break;
      }
      a = b;
      sa = sb;
    }
  }
  if ((c + u * t - Clamp(c + u * t, e)).length2() > 0) return t;
  btScalar best = t;
  int axis = 0;
  btScalar deepest = Inside(c + u * t, e, axis);
  for (btScalar cand : {-h, btScalar(0), h}) {
    const btVector3 p = c + u * cand;
    if ((p - Clamp(p, e)).length2() > 0) continue;
    if (const btScalar d = Inside(p, e, axis); d > deepest) deepest = d, best = cand;
  }
  return best;
}

}  // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* w0,
                                         const btCollisionObjectWrapper* w1, bool boxFirst)
    : btActivatingCollisionAlgorithm(ci, w0, w1), _boxFirst(boxFirst) {
  if (m_dispatcher->needsCollision(w0->getCollisionObject(), w1->getCollisionObject()))
    _manifold = m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
  if (_manifold) m_dispatcher->releaseManifold(_manifold);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* w0,
                                           const btCollisionObjectWrapper* w1,
                                           const btDispatcherInfo&, btManifoldResult* result) {
  if (!_manifold) return;
  result->setPersistentManifold(_manifold);
  const btCollisionObjectWrapper* capsuleWrap = _boxFirst ? w1 : w0;
  const btCollisionObjectWrapper* boxWrap = _boxFirst ? w0 : w1;
  const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
  const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
  const btTransform& boxPose = boxWrap->getWorldTransform();
  const btTransform& capsulePose = capsuleWrap->getWorldTransform();
  const btTransform toBox = boxPose.inverse() * capsulePose;
  const btVector3 e = box->getHalfExtentsWithMargin();
  const btScalar r = capsule->getRadius();
  const btScalar h = capsule->getHalfHeight();
  btVector3 axis(0, 0, 0);
  axis[capsule->getUpAxis()] = 1;
  const btVector3 c = toBox.getOrigin();
  const btVector3 u = toBox.getBasis() * axis;

  const btScalar t = NearestAlong(c, u, h, e);
  const btScalar reach = r + _manifold->getContactBreakingThreshold();
  auto add = [&](btScalar t) {
    const Contact k = Near(c + u * t, e);
    if (k.distance >= reach) return;
    const btVector3 n = boxPose.getBasis() * k.normal;
    const btVector3 onBox = boxPose * k.onBox;
    const btScalar depth = k.distance - r;
    // Bullet wants the normal and point on the second object of the pair.
    if (_boxFirst) {
      result->addContactPoint(-n, onBox + n * depth, depth);
    } else {
      result->addContactPoint(n, onBox, depth);
    }
  };
  add(t);
  // The ends too, so that a capsule lying on a face rests on two points.
  if (std::fabs(t + h) > 1e-3f) add(-h);
  if (std::fabs(t - h) > 1e-3f) add(h);
  result->refreshContactPoints();
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
    const btCollisionObjectWrapper* w1) {
  void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
  return new (mem) CapsuleBoxAlgorithm(ci, w0, w1, m_swapped);
}

}  // namespace Engine::detail
