#pragma once
/// \file
/// A named node of a scene: a transform, components, a tag, a layer and an
/// active flag. Scenes own their game objects; a game object owns its components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;
class Loop;

// While one exists, new objects and components get no lifecycle callbacks; the
// scene and template loaders use it so a whole tree is wired before Awake runs.
class LifecycleSuspender {
 public:
  LifecycleSuspender();
  ~LifecycleSuspender();
};

class GameObject : public Object {
 public:
  // Creates an object at the root of the active scene (or under `parent`, in its scene).
  static GameObject* Create(const std::string& name, Transform* parent = nullptr);

  Transform* transform() const { return _transform; }
  Scene* scene() const { return _scene; }

  std::string tag = "Untagged";
  int layer = 0;
  bool CompareTag(const std::string& t) const { return tag == t; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool value);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = MakeComponent<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Adds a component made elsewhere (the registry's factories use this).
  Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = Cast<T>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  // Depth first, this object first. Inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform->children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // This object first, then up the parent chain.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (Transform* t = _transform; t; t = t->parent()) {
      GameObject* go = t->gameObject();
      if (!includeInactive && !go->_activeInHierarchy) continue;
      if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  // Scene-wide searches over every loaded scene.
  static GameObject* Find(const std::string& name);  // active objects only
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  ~GameObject() override;

 private:
  friend class Scene;
  friend class Transform;
  friend class Loop;
  friend class Behaviour;
  friend class Loader;
  friend class SceneManager;
  friend void Destroy(Object*);
  friend void DestroyImmediate(Object*);
  GameObject() = default;

 public:
  // The loaders call this once a built tree is wired, to run its Awake/OnEnable.
  void Activate() { RefreshActivation(); }

 private:
  // A component as a T, or null. When T is neither a kind of transform nor a base of Transform,
  // the object's transform is passed over without a dynamic_cast (slow when it fails, and
  // lookups meet a transform on every object); transform classes derive from nothing else.
  template <class T>
  T* Cast(Component* c) const {
    if constexpr (!std::is_base_of_v<T, Transform> && !std::is_base_of_v<Transform, T>)
      if (c == _transform) return nullptr;
    return dynamic_cast<T*>(c);
  }
  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (auto* t = Cast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    AppendComponents(out);
    for (Transform* child : _transform->children())
      child->gameObject()->CollectInChildren(out, includeInactive);
  }

  Component* Attach(std::unique_ptr<Component> c);
  Transform* ReplaceTransform(std::unique_ptr<Transform> t);
  void OnParentChanged(Transform* oldParent);
  void OnLeavingRoot();
  int RootIndex() const;
  void SetRootIndex(int index);
  void MoveToScene(Scene* scene);
  // Recomputes activeInHierarchy for this subtree and runs the callbacks that follow.
  void RefreshActivation();
  static void TearDown(GameObject* go);
  static void SyncBehaviour(GameObject* go, Behaviour* b, Loop& rt);
  static void MarkDestroying(GameObject* go);
  static void TearDownComponent(Component* c);

  Transform* _transform = nullptr;
  Scene* _scene = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _dead = false;  // swept at the end of the frame
};

// Deferred destroy of a game object (with its children) or of one component.
void Destroy(Object* object);
// Destroys at once. Only for unloads and shutdown; never from a callback.
void DestroyImmediate(Object* object);

}  // namespace Engine
