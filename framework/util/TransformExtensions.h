/*
 * Moves, turns and scales a Transform one axis at a time, tests how near two of them are, and runs
 * a callback on components or relatives found around one. The one-axis calls only choose an axis
 * index and flags for a few private setters, which do the work. The component searches hand a find
 * to func and return whether there was one, so a caller needs no null test; some stop at the first
 * hit, others go on. The class keeps no state: changes go to the Transform passed in, which must
 * not be null.
 */
#pragma once
/// \file
/// Transform conveniences: one-axis setters, distance tests (squared, bounds
/// included), hierarchy searches in sibling order and reparenting helpers.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "framework/util/VectorExtensions.h"

// T is the fixed alias for Engine::Transform here, not a template parameter; the search templates
// name their component type C.
class TransformExtensions {
 public:
  using T = Engine::Transform;

  // The two flags are add, then local: false, false replaces the world coordinate, and true, true
  // adds to the local one. A swapped pair still compiles, so check the order when adding a
  // wrapper.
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
  // Same flag order as the position wrappers, but through SetAngle, with f as an Euler angle.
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
  // Scale has only a local form here, so the single flag means multiply instead of replace.
  static void SetLocalScaleX(T* t, float f) { SetScale(t, 0, f, false); }
  static void SetLocalScaleY(T* t, float f) { SetScale(t, 1, f, false); }
  static void SetLocalScaleZ(T* t, float f) { SetScale(t, 2, f, false); }
  static void MulLocalScaleX(T* t, float f) { SetScale(t, 0, f, true); }
  static void MulLocalScaleY(T* t, float f) { SetScale(t, 1, f, true); }
  static void MulLocalScaleZ(T* t, float f) { SetScale(t, 2, f, true); }
  // The vec2 forms pass on only x and y, so no z value is given to the setter.
  static void SetPosition(T* t, const glm::vec2& v) { SetXY(t, v, false, false); }
  static void AddPosition(T* t, const glm::vec2& v) { SetXY(t, v, true, false); }
  static void SetLocalPosition(T* t, const glm::vec2& v) { SetXY(t, v, false, true); }
  static void AddLocalPosition(T* t, const glm::vec2& v) { SetXY(t, v, true, true); }
  static void SetLocalScale(T* t, const glm::vec2& v) {
    // The current z is read back because the setter takes a whole vector.
    t->SetLocalScale({v.x, v.y, t->localScale().z});
  }
  static void MulLocalScale(T* t, const glm::vec2& v) {
    // The factor 1 keeps z: scale (2, 3, 4) times (2, 0.5) gives (4, 1.5, 4).
    t->SetLocalScale(t->localScale() * glm::vec3(v.x, v.y, 1));
  }
  static void SetLocalScale(T* t, float f) { t->SetLocalScale(glm::vec3(f)); }
  // Adds f to each of the three components: (1, 2, 3) with 0.5 becomes (1.5, 2.5, 3.5), so the
  // proportions change.
  static void AddLocalScale(T* t, float f) { t->SetLocalScale(t->localScale() + f); }

  // The pointer forms read the positions and end in the vector form below, which holds the one
  // distance rule.
  static bool NearCheck(const T* a, const T* b, float max) {
    return NearCheck(a->position(), b->position(), max);
  }
  static bool NearCheck(const T* t, const glm::vec3& p, float max) {
    return NearCheck(t->position(), p, max);
  }
  static bool NearCheck(const glm::vec3& a, const glm::vec3& b, float max) {
    const glm::vec3 d = a - b;
    // Comparing squares saves the square root. With a difference of (3, 4, 0) and max 5 this is 25
    // <= 25, so the limit itself counts as near. Squaring also drops the sign of max: -5 acts like
    // 5.
    return glm::dot(d, d) <= max * max;
  }
  // Local positions are relative to each transform's own parent, so the result is a true distance
  // only when a and b share a parent.
  static bool LocalNearCheck(const T* a, const T* b, float max) {
    return NearCheck(a->localPosition(), b->localPosition(), max);
  }
  static bool LocalNearCheck(const T* t, const glm::vec3& p, float max) {
    return NearCheck(t->localPosition(), p, max);
  }
  // Looks at one axis alone; the objects may be any distance apart on the other two.
  static bool NearCheckX(const T* a, const T* b, float max) {
    return NearAxis(a, b, 0, max, false);
  }
  static bool NearCheckY(const T* a, const T* b, float max) {
    return NearAxis(a, b, 1, max, false);
  }
  static bool NearCheckZ(const T* a, const T* b, float max) {
    return NearAxis(a, b, 2, max, false);
  }
  static bool LocalNearCheckX(const T* a, const T* b, float max) {
    return NearAxis(a, b, 0, max, true);
  }
  static bool LocalNearCheckY(const T* a, const T* b, float max) {
    return NearAxis(a, b, 1, max, true);
  }
  static bool LocalNearCheckZ(const T* a, const T* b, float max) {
    return NearAxis(a, b, 2, max, true);
  }
  // Signed xz angle from the transform's forward to the target; positive to the right.
  static float ForwardToTargetPositionXZAngle(const T* t, const glm::vec3& target) {
    // The order of the subtraction matters: target minus position points from the transform to the
    // target, and the reverse would measure the angle to the opposite side.
    return Vector3Extensions::ForwardToVectorXZAngle(t->forward(), target - t->position());
  }
  // Takes a direction, not a point; for a point use the function above, which subtracts the
  // position first.
  static float ForwardToVectorXZAngle(const T* t, const glm::vec3& vector) {
    return Vector3Extensions::ForwardToVectorXZAngle(t->forward(), vector);
  }

  // A lambda is not yet a std::function, so C cannot be deduced from one and has to be named at
  // the call, as in FindComponent<C>(t, func).
  template <class C>
  static bool FindComponent(const T* t, const std::function<void(C*)>& func) {
    C* c = t->gameObject()->GetComponent<C>();
    if (c) func(c);
    return c != nullptr;
  }
  // Unlike FindComponent, calls func for each C on the same object, from a list fetched before the
  // first call.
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
    // FindComponent stands left of the || so that it runs for each child. With found first, the
    // search would stop calling func after the first hit. A child gives at most one C.
    for (T* child : t->children()) found = FindComponent<C>(child, func) || found;
    return found;
  }
  template <class C>
  static bool FindAllParentsComponent(const T* t, const std::function<void(C*)>& func) {
    bool found = false;
    // Starts at the parent, so a C on t itself does not count. The next parent is read after func
    // returns, so a callback that reparents p changes the rest of the walk.
    for (T* p = t->parent(); p; p = p->parent()) found = FindComponent<C>(p, func) || found;
    return found;
  }
  // First a direct child with a C, then each child's subtree in turn.
  template <class C>
  static bool FindChildrensComponent(const T* t, const std::function<void(C*)>& func) {
    // The comma runs func first and then yields true, which ends the search.
    for (T* child : t->children())
      if (C* c = child->gameObject()->GetComponent<C>()) return func(c), true;
    // Reached only when no direct child has a C. The order is not strictly by depth: with children
    // A and B, a C three levels down in A is found before one just below B.
    for (T* child : t->children())
      if (FindChildrensComponent<C>(child, func)) return true;
    return false;
  }
  // Every T below `t`, depth first: a child's, then its subtree's, then the next child's.
  template <class C>
  static bool FindAllChildrensComponent(const T* t, const std::function<void(C*)>& func) {
    bool found = false;
    for (T* child : t->children()) {
      // Takes each C on the child, where FindAllChildComponent takes one per child.
      for (C* c : child->gameObject()->GetComponents<C>()) found = (func(c), true);
      // The recursion comes before found, or subtrees after the first hit would be skipped.
      found = FindAllChildrensComponent<C>(child, func) || found;
    }
    return found;
  }
  template <class C>
  static bool FindParentsComponent(const T* t, const std::function<void(C*)>& func) {
    // Gives only the nearest ancestor's C, and never looks at t itself.
    for (T* p = t->parent(); p; p = p->parent())
      if (C* c = p->gameObject()->GetComponent<C>()) return func(c), true;
    return false;
  }
  static bool FindChildByName(const T* t, const std::string& name,
                              const std::function<void(T*)>& func);
  static bool FindChildrensByName(const T* t, const std::string& name,
                                  const std::function<void(T*)>& func);
  static bool FindParentByName(const T* t, const std::string& name,
                               const std::function<void(T*)>& func);
  static bool FindParentByContainsName(const T* t, const std::string& name,
                                       const std::function<void(T*)>& func);
  static bool FindAllParents(const T* t, const std::function<void(T*)>& func);
  // Every descendant, each before its own children.
  static void AllChildrens(const T* t, const std::function<void(T*)>& func);
  static bool FindAllChildrens(const T* t, const std::function<void(T*)>& func) {
    AllChildrens(t, func);
    // Any descendant implies a direct child, so the count answers for the whole walk. It is read
    // after func has run, so it reflects changes the callback made to the children.
    return t->childCount() > 0;
  }

  // Parents `child` with a reset local pose.
  static void AddChild(T* t, T* child);
  // Reparent keeping the world position, world Euler angles and local scale.
  static void AddChildKeepState(T* t, T* child) { SetParentKeepState(child, t); }
  // Takes the child first, the reverse of AddChild, which takes the parent first. Both are T*, so
  // the compiler will not notice a swap.
  static void SetParentKeepState(T* child, T* parent);
  // Destroys the children at once, so the loop sees them go and ends.
  static void DestroyAllChildrens(T* t);
  static void SetLayer(T* t, int layer);
  // Names from the root down, joined by "/".
  static std::string GetPath(const T* t);
  // A box mapped to world space (or back): the mapped centre, and the extent
  // of its mapped corners.
  static Engine::Bounds TransformBounds(const T* t, const Engine::Bounds& b);
  static Engine::Bounds InverseTransformBounds(const T* t, const Engine::Bounds& b);
  // Supplies t's up and forward as the turning axes; v is passed on unchanged, so give it in the
  // same space as those two.
  static glm::vec3 RandomInsideCone(const glm::vec3& v, const T* t, float conicAngle) {
    return Vector3Extensions::RandomInsideCone(v, t->up(), t->forward(), conicAngle);
  }

 private:
  // The axis is 0, 1 or 2 for x, y or z, here and in the helpers below.
  static void SetAxis(T* t, int axis, float f, bool add, bool local);
  static void SetAngle(T* t, int axis, float f, bool add, bool local);
  static void SetScale(T* t, int axis, float f, bool mul);
  // Made of two one-axis calls with the same flags, x before y.
  static void SetXY(T* t, const glm::vec2& v, bool add, bool local) {
    SetAxis(t, 0, v.x, add, local);
    SetAxis(t, 1, v.y, add, local);
  }
  // Both positions come from the same space, chosen by local. With x at 5 and 2 and max 3, 9 <= 9
  // counts as near.
  static bool NearAxis(const T* a, const T* b, int axis, float max, bool local) {
    const float d = local ? a->localPosition()[axis] - b->localPosition()[axis]
                          : a->position()[axis] - b->position()[axis];
    return d * d <= max * max;
  }
};
