#pragma once
/// \file
/// Position, rotation and scale in a parent chain. Left-handed, y up, +z forward.
/// Euler angles are degrees applied z, then x, then y, so a turn of θ about y
/// carries (0,0,1) to (sin θ, 0, cos θ).
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);  // each angle in [0, 360)

class Transform : public Component {
 public:
  // Local space.
  const glm::vec3& localPosition() const { return _localPosition; }
  const glm::quat& localRotation() const { return _localRotation; }
  const glm::vec3& localScale() const { return _localScale; }
  glm::vec3 localEulerAngles() const { return QuatToEuler(_localRotation); }
  void SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    MarkDirty();
  }
  void SetLocalRotation(const glm::quat& q) {
    _localRotation = glm::normalize(q);
    MarkDirty();
  }
  void SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    MarkDirty();
  }
  void SetLocalEulerAngles(const glm::vec3& e) { SetLocalRotation(EulerToQuat(e)); }

  // World space.
  glm::vec3 position() const;
  glm::quat rotation() const { return World().rotation; }
  glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  glm::vec3 lossyScale() const { return World().scale; }
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetEulerAngles(const glm::vec3& e) { SetRotation(EulerToQuat(e)); }
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localToWorldMatrix() const { return World().matrix; }
  glm::mat4 worldToLocalMatrix() const { return WorldToLocal(); }
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
  }

  void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }
  void Rotate(const glm::vec3& eulerDegrees) {
    SetLocalRotation(_localRotation * EulerToQuat(eulerDegrees));
  }
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

  // Hierarchy.
  Transform* parent() const { return _parent; }
  Transform* root();
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return _children; }
  // Direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform* other) const;
  // Taken anew whenever an object or a component joins or leaves this subtree or a child moves
  // among its siblings (activation does not count); no two transforms ever share one, so a cache of
  // the subtree can keep it as its key.
  std::uint64_t structureStamp() const { return _structureStamp; }

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();
  void NoteStructureChange();  // a new stamp here and on every ancestor

  // The world pose is worked out when first asked for after a change. A stale pose is marked
  // here and in every descendant, so a clean transform always has clean ancestors.
  struct WorldPose {
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };
  const WorldPose& World() const {
    if (_worldStale) Refresh();
    return _world;
  }
  void Refresh() const;
  const glm::mat4& WorldToLocal() const;
  void MarkDirty();

  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  mutable WorldPose _world;
  mutable glm::mat4 _worldToLocal{1.0f};
  mutable bool _worldStale = true;
  mutable bool _inverseStale = true;
  std::uint64_t _structureStamp = NextStamp();
  static std::uint64_t NextStamp();
};

}  // namespace Engine
