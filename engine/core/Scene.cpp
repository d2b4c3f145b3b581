/*
 * Keeps the loaded scenes and the objects they own, from building to unloading. Loads pass through
 * BuildScene, which lists the scene, fills it from JSON, activates it and then announces it.
 * Unloading takes the scene off the list, tears its objects down, announces it and buries it in
 * the Loop, so memory stays valid for callbacks still on the stack. The manager's state sits in
 * the current Loop's SceneStore, with the kept scene held apart from the loaded list.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneStore.h"
#include "engine/platform/Log.h"

namespace Engine {

Scene::~Scene() {
  DestroyEverything();
}

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(_objects.size());
  for (auto& o : _objects)
    if (!o->_dead) out.push_back(o.get());
  return out;
}

GameObject* Scene::NewObject(const std::string& name, Transform* parent) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = go.get();
  raw->name = name;
  raw->_scene = this;
  auto t = std::make_unique<Transform>();
  t->_gameObject = raw;
  raw->_transform = t.get();
  raw->_components.push_back(std::move(t));
  _objects.push_back(std::move(go));
  if (parent) {
    raw->_transform->_parent = parent;
    parent->_children.push_back(raw->_transform);
    parent->NoteStructureChange();
  } else {
    _roots.push_back(raw);
  }
  // Comes last, once the object has its place under a parent or among the roots.
  raw->RefreshActivation();
  return raw;
}

// Passes ownership to the caller and touches only _objects; the root list and the object's scene
// pointer stay as they are. Null when this scene does not own the object.
std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
  auto it = std::find_if(_objects.begin(), _objects.end(), [go](auto& p) { return p.get() == go; });
  if (it == _objects.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  _objects.erase(it);
  return out;
}

void Scene::Sweep() {
  if (!_hasDead) return;
  _hasDead = false;
  // Move the dead out first: their destructors must not see a half-erased list.
  std::vector<std::unique_ptr<GameObject>> dead;
  auto keep =
      std::stable_partition(_objects.begin(), _objects.end(), [](auto& o) { return !o->_dead; });
  for (auto it = keep; it != _objects.end(); ++it) dead.push_back(std::move(*it));
  _objects.erase(keep, _objects.end());
  if (Loop::Exists())
    for (auto& d : dead) Loop::Current().Bury(std::move(d));
}

// The destructor calls this again after an unload, then on empty lists. Without a Loop the objects
// are simply freed, with no teardown.
void Scene::DestroyEverything() {
  if (!Loop::Exists()) {
    _objects.clear();
    _roots.clear();
    return;
  }
  const std::vector<GameObject*> roots = _roots;
  for (GameObject* r : roots) {
    GameObject::MarkDestroying(r);
    GameObject::TearDown(r);
  }
  _roots.clear();
  // Set by hand so that Sweep cannot return early.
  _hasDead = true;
  Sweep();
  // Objects not marked dead, such as one added during teardown, are buried as well.
  for (auto& o : _objects) Loop::Current().Bury(std::move(o));
  _objects.clear();
  for (auto& h : _heldAssets) h.Release();
  _heldAssets.clear();
  _loaded = false;
}

// ---- SceneManager ----

static Loop::SceneStore& Store() {
  return Loop::Current().scenes();
}

Scene* SceneManager::CreateScene(const std::string& name) {
  auto& st = Store();
  st.loaded.push_back(std::make_unique<Scene>(name, st.nextHandle++));
  Scene* s = st.loaded.back().get();
  if (!st.active) st.active = s;
  return s;
}

void SceneManager::UnloadAllForSingle() {
  auto& st = Store();
  // The list is read afresh each round, so scenes that callbacks add or remove are handled too.
  // The active scene becomes null here without a successor; BuildScene sets the new one.
  while (!st.loaded.empty()) {
    std::unique_ptr<Scene> s = std::move(st.loaded.back());
    st.loaded.pop_back();
    if (st.active == s.get()) st.active = nullptr;
    s->DestroyEverything();
    st.onUnloaded.Invoke(s.get());
    Loop::Current().Bury(std::move(s));
  }
}

Scene* SceneManager::BuildScene(const std::string& address, const nlohmann::json& doc,
                                LoadSceneMode mode) {
  auto& st = Store();
  // The old scenes go before the build, so a Single load that fails in Build returns null with
  // them already unloaded.
  if (mode == LoadSceneMode::Single) UnloadAllForSingle();
  st.loaded.push_back(std::make_unique<Scene>(address, st.nextHandle++));
  Scene* scene = st.loaded.back().get();
  scene->_path = address;
  if (!SceneFile::Build(address, doc, scene, &st.lastLoadError)) {
    // A failed build leaves nothing behind.
    auto it = std::find_if(st.loaded.begin(), st.loaded.end(),
                           [scene](auto& p) { return p.get() == scene; });
    std::unique_ptr<Scene> gone = std::move(*it);
    st.loaded.erase(it);
    gone->DestroyEverything();
    Loop::Current().Bury(std::move(gone));
    return nullptr;
  }
  // Set before Activate, so code run by the activation already sees a Single scene as the active
  // one.
  if (mode == LoadSceneMode::Single || !st.active) st.active = scene;
  SceneFile::Activate(scene);
  st.onLoaded.Invoke(scene, mode);
  return scene;
}

Scene* SceneManager::LoadScene(const std::string& address, LoadSceneMode mode) {
  nlohmann::json doc;
  // Reading comes first, so an unreadable file leaves the loaded scenes alone.
  if (!SceneFile::Read(address, doc, &Store().lastLoadError)) return nullptr;
  return BuildScene(address, doc, mode);
}

const std::string& SceneManager::LastLoadError() {
  return Store().lastLoadError;
}

void SceneManager::LoadSceneAsync(const std::string& address, LoadSceneMode mode,
                                  std::function<void(Scene*)> done) {
  // Nothing is unloaded until the text has arrived and parsed. On failure done gets null and
  // LastLoadError has the reason.
  Assets::ReadTextAsync(SceneFile::FileAddress(address),
                        [address, mode, done](const std::string* text, const std::string& error) {
                          Scene* scene = nullptr;
                          nlohmann::json doc;
                          std::string& reason = Store().lastLoadError;
                          if (!text) reason = error;
                          if (text && SceneFile::Parse(address, *text, doc, &reason))
                            scene = BuildScene(address, doc, mode);
                          if (done) done(scene);
                        });
}

bool SceneManager::UnloadScene(Scene* scene) {
  auto& st = Store();
  // The pointer is only compared, so null is refused without being followed, as is the kept scene,
  // which is not in this list.
  auto it = std::find_if(st.loaded.begin(), st.loaded.end(),
                         [scene](auto& p) { return p.get() == scene; });
  if (it == st.loaded.end()) {
    Log::Error("UnloadScene: the scene is not loaded.");
    return false;
  }
  std::unique_ptr<Scene> s = std::move(*it);
  st.loaded.erase(it);
  // With A, B and C loaded in that order and A active, unloading A makes B active.
  if (st.active == s.get()) st.active = st.loaded.empty() ? nullptr : st.loaded.front().get();
  s->DestroyEverything();
  st.onUnloaded.Invoke(s.get());
  Loop::Current().Bury(std::move(s));
  return true;
}

void SceneManager::UnloadSceneAsync(Scene* scene, std::function<void()> done) {
  // The handle stands in for the pointer, as the scene may be gone when the deferred call runs;
  // done is called even then.
  const int handle = scene ? scene->handle() : -1;
  Assets::Defer([handle, done] {
    for (Scene* s : AllScenes())
      if (s->handle() == handle && s != DontDestroyOnLoadScene()) UnloadScene(s);
    if (done) done();
  });
}

Scene* SceneManager::GetActiveScene() {
  return Store().active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  for (auto& s : Store().loaded)
    if (s.get() == scene) {
      Store().active = scene;
      return true;
    }
  return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : Store().loaded)
    if (s->name() == name) return s.get();
  return nullptr;
}

int SceneManager::sceneCount() {
  return static_cast<int>(Store().loaded.size());
}

Scene* SceneManager::GetSceneAt(int index) {
  auto& l = Store().loaded;
  return index >= 0 && index < static_cast<int>(l.size()) ? l[static_cast<size_t>(index)].get()
                                                          : nullptr;
}

Scene* SceneManager::DontDestroyOnLoadScene() {
  auto& st = Store();
  // Made on first use and kept out of loaded, so sceneCount skips it and a Single load leaves it
  // in place.
  if (!st.kept) st.kept = std::make_unique<Scene>("DontDestroyOnLoad", st.nextHandle++);
  return st.kept.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // The whole tree moves, even when go is a child deep inside it.
  Transform* root = go->transform()->root();
  GameObject* r = root->gameObject();
  Scene* kept = DontDestroyOnLoadScene();
  if (r->scene() == kept) return;
  r->OnLeavingRoot();
  r->MoveToScene(kept);
  kept->_roots.push_back(r);
}

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() {
  return Store().onLoaded;
}
Event<Scene*>& SceneManager::sceneUnloaded() {
  return Store().onUnloaded;
}

// Returns a copy of the list, so UnloadSceneAsync can unload while looping over it; the kept scene
// comes last.
std::vector<Scene*> SceneManager::AllScenes() {
  std::vector<Scene*> out;
  if (!Loop::Exists()) return out;
  for (auto& s : Store().loaded) out.push_back(s.get());
  if (Store().kept) out.push_back(Store().kept.get());
  return out;
}

}  // namespace Engine
