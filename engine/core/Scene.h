#pragma once
/// \file
/// A loaded scene: the owner of its game objects. The scene manager keeps the
/// loaded scenes, the active one, and the hidden scene of objects kept across loads.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Engine {

class Scene {
 public:
  explicit Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}
  ~Scene();

  const std::string& name() const { return _name; }
  const std::string& path() const { return _path; }
  int handle() const { return _handle; }
  bool isLoaded() const { return _loaded; }
  std::vector<GameObject*> GetRootGameObjects() const { return _roots; }
  int rootCount() const { return static_cast<int>(_roots.size()); }
  // Every object of the scene, roots and children, in creation order.
  std::vector<GameObject*> AllObjects() const;
  // Assets the scene file referred to; released when the scene unloads.
  std::vector<LoadHandle>& HeldAssets() { return _heldAssets; }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Loop;
  friend class Transform;
  friend class Loader;
  GameObject* NewObject(const std::string& name, Transform* parent);
  void Adopt(std::unique_ptr<GameObject> go);
  std::unique_ptr<GameObject> Release(GameObject* go);
  void Sweep();
  void DestroyEverything();

  std::string _name;
  std::string _path;
  int _handle;
  bool _loaded = true;
  bool _hasDead = false;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<GameObject*> _roots;
  std::vector<LoadHandle> _heldAssets;  // assets the scene file referred to
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  // Builds a scene from a scene file by address. Returns null (with a logged error) on failure.
  static Scene* LoadScene(const std::string& address, LoadSceneMode mode);
  // Same, but the work completes in a later frame; `done` gets the scene or null.
  static void LoadSceneAsync(const std::string& address, LoadSceneMode mode,
                             std::function<void(Scene*)> done);
  // Why the latest load that gave null failed, as logged: the file, and the object and field
  // where the file could not be built.
  static const std::string& LastLoadError();
  static bool UnloadScene(Scene* scene);
  static void UnloadSceneAsync(Scene* scene, std::function<void()> done);
  // An empty scene, made active when it is the only one.
  static Scene* CreateScene(const std::string& name);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  static int sceneCount();  // loaded scenes, not counting the kept-objects scene
  static Scene* GetSceneAt(int index);
  // Moves a root object into the scene of objects that survive single loads.
  static void DontDestroyOnLoad(GameObject* go);
  static Scene* DontDestroyOnLoadScene();

  static Event<Scene*, LoadSceneMode>& sceneLoaded();
  static Event<Scene*>& sceneUnloaded();

  // Every scene, the kept-objects scene last.
  static std::vector<Scene*> AllScenes();

 private:
  static void UnloadAllForSingle();
  static Scene* BuildScene(const std::string& address, const nlohmann::json& doc,
                           LoadSceneMode mode);
};

}  // namespace Engine
