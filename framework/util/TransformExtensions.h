#pragma once
// Transform conveniences: one-axis setters, distance tests (squared, bounds
// included), hierarchy searches in sibling order and reparenting helpers.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class TransformExtensions {
 public:
  using T = Engine::Transform;

  static void SetPositionX(T* t, float f) { SetAxis(t, 0, f, false, false); }
  static void SetPositionY(T* t, float f) { SetAxis(t, 1, f, false, false); }
  static void SetPositionZ(T* t, float f) { SetAxis(t, 2, f, false, false); }
  static void AddPositionX(T* t, float f) { SetAxis(t, 0, f, true, false); }
  static void AddPositionY(T* t, float f) { SetAxis(t, 1, f, true, false); }
  static void AddPositionZ(T* t, float f) { SetAxis(t, 2, f, true, false); }
  static void SetLocalPositionX(T* t, float f) { SetAxis(t, 0, f, false, true); }
  static void SetLocalPositionY(T* t, float f) { SetAxis(t, 1, f, false, true); }
  static void SetLocalPositionZ(T* t, float f) { SetAxis(t, 2, f, false, true); }
  static void AddLocalPositionX(T* t, float f) { SetAxis(t, 0, f, true, true); }
  static void AddLocalPositionY(T* t, float f) { SetAxis(t, 1, f, true, true); }
  static void AddLocalPositionZ(T* t, float f) { SetAxis(t, 2, f, true, true); }
  static void SetEulerAnglesX(T* t, float f) { SetAngle(t, 0, f, false, false); }
  static void SetEulerAnglesY(T* t, float f) { SetAngle(t, 1, f, false, false); }
  static void SetEulerAnglesZ(T* t, float f) { SetAngle(t, 2, f, false, false); }
  static void AddEulerAnglesX(T* t, float f) { SetAngle(t, 0, f, true, false); }
  static void AddEulerAnglesY(T* t, float f) { SetAngle(t, 1, f, true, false); }
  static void AddEulerAnglesZ(T* t, float f) { SetAngle(t, 2, f, true, false); }
  static void SetLocalEulerAnglesX(T* t, float f) { SetAngle(t, 0, f, false, true); }
  static void SetLocalEulerAnglesY(T* t, float f) { SetAngle(t, 1, f, false, true); }
  static void SetLocalEulerAnglesZ(T* t, float f) { SetAngle(t, 2, f, false, true); }
  static void AddLocalEulerAnglesX(T* t, float f) { SetAngle(t, 0, f, true, true); }
  static void AddLocalEulerAnglesY(T* t, float f) { SetAngle(t, 1, f, true, true); }
  static void AddLocalEulerAnglesZ(T* t, float f) { SetAngle(t, 2, f, true, true); }
  static void SetLocalScaleX(T* t, float f) { SetScale(t, 0, f, false); }
  static void SetLocalScaleY(T* t, float f) { SetScale(t, 1, f, false); }
  static void SetLocalScaleZ(T* t, float f) { SetScale(t, 2, f, false); }
  static void MulLocalScaleX(T* t, float f) { SetScale(t, 0, f, true); }
  static void MulLocalScaleY(T* t, float f) { SetScale(t, 1, f, true); }
  static void MulLocalScaleZ(T* t, float f) { SetScale(t, 2, f, true); }
  static void SetLocalScale(T* t, float f) { t->SetLocalScale(glm::vec3(f)); }
  static void AddLocalScale(T* t, float f) { t->SetLocalScale(t->localScale() + f); }

  static bool NearCheck(const T* a, const T* b, float max) {
    return NearCheck(a->position(), b->position(), max);
  }
  static bool NearCheck(const T* t, const glm::vec3& p, float max) {
    return NearCheck(t->position(), p, max);
  }
  static bool NearCheck(const glm::vec3& a, const glm::vec3& b, float max) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) <= max * max;
  }
  static bool LocalNearCheck(const T* a, const T* b, float max) {
    return NearCheck(a->localPosition(), b->localPosition(), max);
  }

  template <class C>
  static bool FindComponent(const T* t, const std::function<void(C*)>& func) {
    C* c = t->gameObject()->GetComponent<C>();
    if (c) func(c);
    return c != nullptr;
  }
  template <class C>
  static bool FindComponents(const T* t, const std::function<void(C*)>& func) {
    const auto all = t->gameObject()->GetComponents<C>();
    for (C* c : all) func(c);
    return !all.empty();
  }
  // The first direct child with a C.
  template <class C>
  static bool FindChildComponent(const T* t, const std::function<void(C*)>& func) {
    for (T* child : t->children())
      if (FindComponent<C>(child, func)) return true;
    return false;
  }
  template <class C>
  static bool FindAllChildComponent(const T* t, const std::function<void(C*)>& func) {
    bool found = false;
    for (T* child : t->children()) found = FindComponent<C>(child, func) || found;
    return found;
  }
  template <class C>
  static bool FindAllParentsComponent(const T* t, const std::function<void(C*)>& func) {
    bool found = false;
    for (T* p = t->parent(); p; p = p->parent()) found = FindComponent<C>(p, func) || found;
    return found;
  }
  // First a direct child with a C, then each child's subtree in turn.
  template <class C>
  static bool FindChildrensComponent(const T* t, const std::function<void(C*)>& func) {
    for (T* child : t->children())
      if (C* c = child->gameObject()->GetComponent<C>()) return func(c), true;
    for (T* child : t->children())
      if (FindChildrensComponent<C>(child, func)) return true;
    return false;
  }
  // Every T below `t`, depth first: a child's, then its subtree's, then the next child's.
  template <class C>
  static bool FindAllChildrensComponent(const T* t, const std::function<void(C*)>& func) {
    bool found = false;
    for (T* child : t->children()) {
      for (C* c : child->gameObject()->GetComponents<C>()) found = (func(c), true);
      found = FindAllChildrensComponent<C>(child, func) || found;
    }
    return found;
  }
  template <class C>
  static bool FindParentsComponent(const T* t, const std::function<void(C*)>& func) {
    for (T* p = t->parent(); p; p = p->parent())
      if (C* c = p->gameObject()->GetComponent<C>()) return func(c), true;
    return false;
  }
  static bool FindChildByName(const T* t, const std::string& name, const std::function<void(T*)>& func);
  static bool FindChildrensByName(const T* t, const std::string& name, const std::function<void(T*)>& func);
  static bool FindParentByName(const T* t, const std::string& name, const std::function<void(T*)>& func);
  static bool FindParentByContainsName(const T* t, const std::string& name,
                                       const std::function<void(T*)>& func);
  static bool FindAllParents(const T* t, const std::function<void(T*)>& func);
  // Every descendant, each before its own children.
  static void AllChildrens(const T* t, const std::function<void(T*)>& func);
  static bool FindAllChildrens(const T* t, const std::function<void(T*)>& func) {
    AllChildrens(t, func);
    return t->childCount() > 0;
  }

  // Parents `child` with a reset local pose.
  static void AddChild(T* t, T* child);
  // Reparent keeping the world position, world Euler angles and local scale.
  static void AddChildKeepState(T* t, T* child) { SetParentKeepState(child, t); }
  static void SetParentKeepState(T* child, T* parent);
  // Destroys the children at once, so the loop sees them go and ends.
  static void DestroyAllChildrens(T* t);
  static void SetLayer(T* t, int layer);
  // Names from the root down, joined by "/".
  static std::string GetPath(const T* t);

 private:
  static void SetAxis(T* t, int axis, float f, bool add, bool local);
  static void SetAngle(T* t, int axis, float f, bool add, bool local);
  static void SetScale(T* t, int axis, float f, bool mul);
};
