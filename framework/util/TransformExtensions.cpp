/*
 * Changes single components of a transform's pose, searches up and down the hierarchy, reparents,
 * and maps boxes between spaces. The searches hand a match to a callback and return whether there
 * was one. The downward walks recurse through children, the upward ones follow parent links until
 * null, and neither visits the starting transform itself.
 */
#include "framework/util/TransformExtensions.h"

#include <limits>

// Reads the whole vector, changes one component and writes it back, so the other two keep their
// values in the chosen space. With add, a component at 2 and f = 3 gives 5; without it, 3.
void TransformExtensions::SetAxis(T* t, int axis, float f, bool add, bool local) {
  glm::vec3 p = local ? t->localPosition() : t->position();
  p[axis] = add ? p[axis] + f : f;
  local ? t->SetLocalPosition(p) : t->SetPosition(p);
}

void TransformExtensions::SetAngle(T* t, int axis, float f, bool add, bool local) {
  glm::vec3 e = local ? t->localEulerAngles() : t->eulerAngles();
  e[axis] = add ? e[axis] + f : f;
  local ? t->SetLocalEulerAngles(e) : t->SetEulerAngles(e);
}

// Works on the local scale only; mul multiplies the current component by f instead of replacing
// it.
void TransformExtensions::SetScale(T* t, int axis, float f, bool mul) {
  glm::vec3 s = t->localScale();
  s[axis] = mul ? s[axis] * f : f;
  t->SetLocalScale(s);
}

bool TransformExtensions::FindChildByName(const T* t, const std::string& name,
                                          const std::function<void(T*)>& func) {
  for (T* child : t->children())
    if (child->gameObject()->name == name) return func(child), true;
  return false;
}

// Tests all direct children before going deeper, so a matching second child wins over a match
// below the first. Below that, the first child's whole subtree comes before the second's, so a
// deeper match there can win over a shallower one later.
bool TransformExtensions::FindChildrensByName(const T* t, const std::string& name,
                                              const std::function<void(T*)>& func) {
  if (FindChildByName(t, name, func)) return true;
  for (T* child : t->children())
    if (FindChildrensByName(child, name, func)) return true;
  return false;
}

bool TransformExtensions::FindParentByName(const T* t, const std::string& name,
                                           const std::function<void(T*)>& func) {
  for (T* p = t->parent(); p; p = p->parent())
    if (p->gameObject()->name == name) return func(p), true;
  return false;
}

// Matches a part of the name, nearest parent first; an empty name matches the first parent.
bool TransformExtensions::FindParentByContainsName(const T* t, const std::string& name,
                                                   const std::function<void(T*)>& func) {
  for (T* p = t->parent(); p; p = p->parent())
    if (p->gameObject()->name.find(name) != std::string::npos) return func(p), true;
  return false;
}

bool TransformExtensions::FindAllParents(const T* t, const std::function<void(T*)>& func) {
  // The next parent is read after func returns, so a func that reparents p changes the rest of the
  // walk.
  for (T* p = t->parent(); p; p = p->parent()) func(p);
  return t->parent() != nullptr;
}

void TransformExtensions::AllChildrens(const T* t, const std::function<void(T*)>& func) {
  for (T* child : t->children()) {
    func(child);
    AllChildrens(child, func);
  }
}

// The local pose is written after attaching, so the child's earlier pose does not matter.
void TransformExtensions::AddChild(T* t, T* child) {
  child->SetParent(t, false);
  child->SetLocalPosition(glm::vec3(0));
  child->SetLocalEulerAngles(glm::vec3(0));
  child->SetLocalScale(glm::vec3(1));
}

void TransformExtensions::SetParentKeepState(T* child, T* parent) {
  // The world values must be read while the old parent still applies; after SetParent they would
  // depend on the new one.
  const glm::vec3 position = child->position();
  const glm::vec3 euler = child->eulerAngles();
  const glm::vec3 scale = child->localScale();
  child->SetParent(parent, false);
  child->SetPosition(position);
  child->SetEulerAngles(euler);
  child->SetLocalScale(scale);
}

void TransformExtensions::DestroyAllChildrens(T* t) {
  while (t->childCount() > 0) Engine::DestroyImmediate(t->GetChild(0)->gameObject());
}

// Covers t itself as well as every descendant.
void TransformExtensions::SetLayer(T* t, int layer) {
  t->gameObject()->layer = layer;
  AllChildrens(t, [layer](T* c) { c->gameObject()->layer = layer; });
}

// Builds from the leaf upwards: "Icon", then "Panel/Icon", then "Canvas/Panel/Icon". Siblings with
// equal names share one path.
std::string TransformExtensions::GetPath(const T* t) {
  std::string path = t->gameObject()->name;
  for (const T* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
  return path;
}

namespace {

// The box around the eight mapped corners. Mapping only the maximum corner
// gives negative or zero sizes once the mapping turns or mirrors the box; for
// plain moves and positive scales the two agree.
template <class Map>
Engine::Bounds MapBounds(const Engine::Bounds& b, Map map) {
  // The negated max is the lowest float; numeric_limits min would be the smallest positive one.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks a side on one axis: i = 5 is +x, -y, +z.
    const glm::vec3 corner =
        b.center + 0.5f * b.size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    const glm::vec3 p = map(corner);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // A box of size 2 on each side, turned 45 degrees about z, comes out about 2.83 wide in x and y
  // and still 2 in z.
  return {map(b.center), hi - lo};
}

}  // namespace

Engine::Bounds TransformExtensions::TransformBounds(const T* t, const Engine::Bounds& b) {
  return MapBounds(b, [t](const glm::vec3& p) { return t->TransformPoint(p); });
}

Engine::Bounds TransformExtensions::InverseTransformBounds(const T* t, const Engine::Bounds& b) {
  return MapBounds(b, [t](const glm::vec3& p) { return t->InverseTransformPoint(p); });
}
