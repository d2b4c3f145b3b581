/*
 * Keeps a tree of local poses and derives world poses from them on demand. Changes mark a
 * transform and its descendants stale, and Refresh later rebuilds the cached matrix from the
 * parent's. World setters convert their input to local values through the parent. Changes to the
 * tree also stamp the ancestors, so that results of searches by name can be recognised as
 * outdated.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/GameObject.h"

namespace Engine {

glm::quat EulerToQuat(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  // Applied z first, then x, then y: q = qy * qx * qz.
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  // Brings angles into 0 to 360, with 360 excluded: -90 becomes 270, and a rounding result such as
  // 359.99995 becomes 0.
  for (int i = 0; i < 3; ++i) {
    deg[i] = std::fmod(deg[i], 360.0f);
    if (deg[i] < 0) deg[i] += 360.0f;
    if (std::fabs(deg[i] - 360.0f) < 1e-4f) deg[i] = 0.0f;
  }
  return deg;
}

void Transform::Refresh() const {
  // Translation * rotation * scale, written out: the rotation's columns scaled, then the offset.
  const glm::mat3 r = glm::mat3_cast(_localRotation);
  const glm::mat4 local(glm::vec4(r[0] * _localScale.x, 0.0f),
                        glm::vec4(r[1] * _localScale.y, 0.0f),
                        glm::vec4(r[2] * _localScale.z, 0.0f), glm::vec4(_localPosition, 1.0f));
  if (_parent) {
    // Goes through World() so that the parent is current first. MarkDirty depends on this: it
    // stops at a stale transform, and would miss a fresh child below a stale parent.
    const WorldPose& p = _parent->World();
    _world = {p.matrix * local, p.rotation * _localRotation, p.scale * _localScale};
  } else {
    _world = {local, _localRotation, _localScale};
  }
  _worldStale = false;
  _inverseStale = true;
}

void Transform::MarkDirty() {
  if (_worldStale) return;  // its descendants are stale already
  _worldStale = true;
  for (Transform* child : _children) child->MarkDirty();
}

const glm::mat4& Transform::WorldToLocal() const {
  // Must come before the test, since a refresh of the world pose is what marks the inverse stale.
  const WorldPose& w = World();
  if (_inverseStale) {
    _worldToLocal = glm::inverse(w.matrix);
    _inverseStale = false;
  }
  return _worldToLocal;
}

glm::vec3 Transform::position() const {
  return _parent ? glm::vec3(World().matrix[3]) : _localPosition;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(World().matrix * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(WorldToLocal() * glm::vec4(p, 1.0f));
}

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& q) {
  SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - position();
  // Target and position practically coincide, so there is no direction to turn to and the rotation
  // stays.
  if (glm::dot(dir, dir) < 1e-12f) return;
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 up = worldUp;
  // Looking along the up vector leaves the roll undefined, so the z axis takes its place.
  if (std::fabs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  SetRotation(glm::quatLookAtLH(f, up));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

std::uint64_t Transform::NextStamp() {
  static std::uint64_t last = 0;
  return ++last;
}

// Ancestors are stamped too, because a path search started from one of them can pass through here.
void Transform::NoteStructureChange() {
  const std::uint64_t stamp = NextStamp();
  for (Transform* t = this; t; t = t->_parent) t->_structureStamp = stamp;
}

void Transform::DetachFromParent() {
  if (!_parent) return;
  _parent->NoteStructureChange();
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
  MarkDirty();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // Read before the links change, as afterwards they would be computed from the new parent.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const glm::vec3 ws = lossyScale();
  Transform* oldParent = _parent;
  if (_parent) {
    DetachFromParent();
  } else if (gameObject()) {
    gameObject()->OnLeavingRoot();
  }
  _parent = parent;
  if (parent) {
    parent->_children.push_back(this);
    parent->NoteStructureChange();
  }
  // A former root did not go through DetachFromParent, so its cached pose is still marked fresh.
  MarkDirty();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // A world scale of 2 under a parent of scale 4 gives a local 0.5. On an axis where the
    // parent's scale is 0, the world value is used as it is.
    const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
    SetLocalScale(glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                            ps.z != 0 ? ws.z / ps.z : ws.z));
  }
  if (gameObject()) gameObject()->OnParentChanged(oldParent);
}

// An empty path gives this transform itself. The first child with a matching name is taken for
// good: if two children are called "A" and only the second has a "B", "A/B" gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->_children) {
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return gameObject() ? gameObject()->RootIndex() : 0;
  auto& s = _parent->_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) {
    if (gameObject()) gameObject()->SetRootIndex(index);
    return;
  }
  auto& s = _parent->_children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts positions after removal: moving A to 1 in [A, B, C] gives [B, A, C].
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  _parent->NoteStructureChange();  // a search by name finds the first of equal names
}

void Transform::SetAsLastSibling() {
  // Larger than any real child count; for a child, the clamp turns it into the last position.
  SetSiblingIndex(1 << 30);
}

// A transform counts as a child of itself, so SetParent also refuses to make one its own parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == other) return true;
  return false;
}

}  // namespace Engine
