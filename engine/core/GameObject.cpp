/*
 * Creates game objects, keeps their active state in step with the hierarchy, and tears objects and
 * components down. Activation changes go through RefreshActivation, which recomputes the cached
 * flag from parent to child and passes each behaviour to SyncBehaviour, where Awake, OnEnable and
 * OnDisable are fired. Destruction takes two steps: Destroy marks the target and queues it on the
 * Loop, whose sweep later calls TearDown or TearDownComponent. A shared suspension counter holds
 * back the activation callbacks while a tree is being built.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Loop.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneStore.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {
// A count rather than a flag, so suspenders can nest: with two alive it is 2, and activation
// callbacks resume once both are gone.
int g_lifecycleSuspended = 0;
}

LifecycleSuspender::LifecycleSuspender() {
  ++g_lifecycleSuspended;
}
// Nothing is replayed here; behaviours skipped in the meantime stay asleep until Activate or
// another refresh reaches them.
LifecycleSuspender::~LifecycleSuspender() {
  --g_lifecycleSuspended;
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
  // Covers a parent without a scene as well as a missing active scene.
  if (!scene) scene = SceneManager::CreateScene("Untitled");
  return scene->NewObject(name, parent);
}

GameObject::~GameObject() {
  // Components go first so that nothing reads a half-destroyed object.
  while (!_components.empty()) _components.pop_back();
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  // An object keeps a single transform, so a second one replaces the first instead of being
  // appended.
  if (auto* t = dynamic_cast<Transform*>(c.get()); t && _transform) {
    // Both pointers refer to the same object; without the release, c would delete it while the new
    // owner still holds it.
    c.release();
    return ReplaceTransform(std::unique_ptr<Transform>(t));
  }
  Component* raw = c.get();
  raw->_gameObject = this;
  _components.push_back(std::move(c));
  if (_transform) _transform->NoteStructureChange();
  // On an active object, Awake and OnEnable run before AddComponent returns; Start is only queued.
  if (auto* b = dynamic_cast<Behaviour*>(raw); b && g_lifecycleSuspended == 0)
    SyncBehaviour(this, b, Loop::Current());
  return raw;
}

// A specialised transform (the UI's RectTransform) takes the place of the plain
// one, keeping its values and its place in the hierarchy.
Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Transform* old = _transform;
  t->_gameObject = this;
  t->_localPosition = old->_localPosition;
  t->_localRotation = old->_localRotation;
  t->_localScale = old->_localScale;
  t->_parent = old->_parent;
  t->_children = old->_children;
  // The children still point at the old transform, which is about to be freed.
  for (Transform* child : t->_children) {
    child->_parent = t.get();
    child->MarkDirty();
  }
  if (old->_parent) {
    auto& siblings = old->_parent->_children;
    // Replacing in place keeps the sibling order.
    std::replace(siblings.begin(), siblings.end(), old, t.get());
  }
  _transform = t.get();
  // Assigning the slot frees the old transform, so every link to it must be redirected before
  // this. It also empties t, hence the return of _transform.
  for (auto& slot : _components)
    if (slot.get() == old) slot = std::move(t);
  _transform->NoteStructureChange();
  return _transform;
}

void GameObject::SetActive(bool value) {
  if (_activeSelf == value) return;
  _activeSelf = value;
  RefreshActivation();
}

// Brings one behaviour in line with its object's active state: Awake once,
// OnEnable/OnDisable on changes, Start queued for the next start point.
void GameObject::SyncBehaviour(GameObject* go, Behaviour* b, Loop& rt) {
  if (go->activeInHierarchy()) {
    if (!b->_awoken) {
      // Set before the call so that a nested refresh from inside Awake cannot run Awake twice.
      b->_awoken = true;
      rt.RegisterBehaviour(b);
      b->Awake();
      // Awake may have deactivated its own object; going on would call OnEnable on an inactive
      // one.
      if (!go->activeInHierarchy()) return;
    }
    if (b->_enabled && !b->_enabledCalled && !b->IsDestroying()) {
      b->_enabledCalled = true;
      b->OnEnable();
    }
    // Start happens once in a lifetime: disabling and re-enabling a started behaviour gives
    // another OnEnable but no new Start.
    if (b->_enabled && !b->_started && !b->_startQueued) rt.QueueStart(b);
  } else {
    // OnDisable answers an earlier OnEnable, so a behaviour that never got one is skipped.
    if (b->_enabledCalled) {
      b->_enabledCalled = false;
      b->OnDisable();
    }
    StopAllRoutines(b);
  }
}

void GameObject::RefreshActivation() {
  const Transform* p = _transform->parent();
  const bool parentActive = p ? p->gameObject()->_activeInHierarchy : true;
  // An object with _activeSelf true under an inactive parent gets false here, yet keeps its own
  // flag and comes back when the parent does.
  _activeInHierarchy = _activeSelf && parentActive && !_dead;
  if (g_lifecycleSuspended == 0) {
    Loop& rt = Loop::Current();
    // Indexing and rereading the size tolerate callbacks that add components, which can reallocate
    // the vector.
    for (size_t i = 0; i < _components.size(); ++i) {
      if (auto* b = dynamic_cast<Behaviour*>(_components[i].get())) SyncBehaviour(this, b, rt);
    }
  }
  // Copied because callbacks may reparent children during the walk. Children come last since they
  // read this object's fresh flag.
  const std::vector<Transform*> kids = _transform->children();
  for (Transform* child : kids) child->gameObject()->RefreshActivation();
}

void GameObject::OnParentChanged(Transform* /*oldParent*/) {
  Transform* parent = _transform->parent();
  if (parent) {
    Scene* target = parent->gameObject()->scene();
    if (target != _scene) MoveToScene(target);
  } else if (_scene) {
    // A new root goes to the end of the list; SetRootIndex can move it afterwards.
    _scene->_roots.push_back(this);
  }
  RefreshActivation();
}

void GameObject::OnLeavingRoot() {
  if (!_scene) return;
  auto& roots = _scene->_roots;
  roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
}

// For an object that is not a root, find returns the end, so the result equals the number of
// roots.
int GameObject::RootIndex() const {
  if (!_scene) return 0;
  auto& roots = _scene->_roots;
  return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::SetRootIndex(int index) {
  if (!_scene) return;
  auto& roots = _scene->_roots;
  roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  // Clamped after the removal, so the largest index means last: with roots A, B, C, moving A to 5
  // leaves two, clamps to 2 and gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(roots.size()));
  roots.insert(roots.begin() + index, this);
}

void GameObject::MoveToScene(Scene* scene) {
  if (_scene == scene) return;
  std::unique_ptr<GameObject> self = _scene->Release(this);
  _scene = scene;
  scene->_objects.push_back(std::move(self));
  // Each scene owns its objects in a flat list, so descendants must be moved one by one.
  for (Transform* child : _transform->children()) child->gameObject()->MoveToScene(scene);
}

static void Collect(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform()->children()) Collect(c->gameObject(), out);
}

// Marks the whole subtree at once, so lookups skip it and a repeated Destroy is ignored even
// before any callback has run.
void GameObject::MarkDestroying(GameObject* go) {
  go->_destroying = true;
  for (auto& c : go->components()) c->_destroying = true;
  for (Transform* c : go->transform()->children()) MarkDestroying(c->gameObject());
}

void Destroy(Object* object) {
  if (!object || object->IsDestroying()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    GameObject::MarkDestroying(go);
  } else if (dynamic_cast<Transform*>(object)) {
    Log::Error("Destroying the transform component is not allowed; destroy its game object.");
    return;
  } else {
    object->_destroying = true;
  }
  // Callbacks and freeing wait for the next SweepDestroyed, so the pointer stays usable until
  // then.
  Loop::Current().QueueDestroy(object);
}

void DestroyImmediate(Object* object) {
  if (!object) return;
  if (!object->IsDestroying()) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
      GameObject::MarkDestroying(go);
    } else {
      object->_destroying = true;
    }
  }
  Loop::Current().QueueDestroy(object);
  Loop::Current().SweepDestroyed();
}

// Runs OnDisable and OnDestroy for a whole subtree, then lets its scene free it.
void GameObject::TearDown(GameObject* go) {
  std::vector<GameObject*> tree;
  // The snapshot lists parents before children and keeps the later loops independent of callbacks
  // that alter the hierarchy.
  Collect(go, tree);
  // Marked before any callback, so the refresh below computes every object in the tree as
  // inactive.
  for (GameObject* g : tree) g->_dead = true;
  go->RefreshActivation();  // OnDisable everywhere: _dead makes the tree inactive
  for (GameObject* g : tree) {
    for (size_t i = 0; i < g->_components.size(); ++i) {
      if (auto* b = dynamic_cast<Behaviour*>(g->_components[i].get()); b && b->_awoken) {
        // Clearing the flag first keeps OnDestroy to one call; behaviours that never woke get
        // none.
        b->_awoken = false;
        b->OnDestroy();
        Loop::Current().UnregisterBehaviour(b);
      }
    }
  }
  Transform* parent = go->_transform->parent();
  // A parent that is dead too keeps its link, as it is going away with the child.
  if (parent && !parent->gameObject()->_dead) {
    go->_transform->DetachFromParent();
  } else if (!parent) {
    go->OnLeavingRoot();
  }
  // Only a flag: SweepDestroyed calls each scene's Sweep once the whole batch is torn down.
  if (go->_scene) go->_scene->_hasDead = true;
}

void GameObject::TearDownComponent(Component* c) {
  GameObject* go = c->gameObject();
  // A dead owner has already run these callbacks in TearDown and takes its components with it.
  if (!go || go->_dead) return;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (b->_enabledCalled) {
      b->_enabledCalled = false;
      b->OnDisable();
    }
    StopAllRoutines(b);
    if (b->_awoken) {
      b->_awoken = false;
      b->OnDestroy();
      // The loop holds raw pointers, so the behaviour must leave its lists before the erase below
      // frees it.
      Loop::Current().UnregisterBehaviour(b);
    }
  }
  auto& list = go->_components;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
  go->_transform->NoteStructureChange();
}

GameObject* GameObject::Find(const std::string& name) {
  // When several objects share the name, the first in scene order, then object order, wins.
  for (Scene* s : SceneManager::AllScenes())
    for (GameObject* go : s->AllObjects())
      if (go->_activeInHierarchy && !go->_destroying && go->name == name) return go;
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (Scene* s : SceneManager::AllScenes())
    for (GameObject* go : s->AllObjects())
      if (go->_activeInHierarchy && !go->_destroying && go->tag == tag) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (Scene* s : SceneManager::AllScenes())
    for (GameObject* go : s->AllObjects())
      if (go->_activeInHierarchy && !go->_destroying && go->tag == tag) out.push_back(go);
  return out;
}

}  // namespace Engine
