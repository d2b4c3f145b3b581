#pragma once
/// \file
/// Synchronous single-asset loads. A bound load keeps its asset until the bind
/// target object is destroyed; an unbound load keeps it while the returned
/// holder lives (the asset system frees an asset with its last handle, so the
/// holder is what keeps a just-loaded template valid while it is cloned).
#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/platform/Log.h"
#include "framework/runtime/AssetReference.h"
#include "framework/runtime/SingletonBehaviour.h"

namespace Tovra::AssetLoading {

// Holds the loads bound to its object; they are released when the object
// (and so this component) is freed.
class BoundAssets : public Engine::Component {
 public:
  ~BoundAssets() override {
    for (auto& h : _handles) h.Release();
  }
  void Keep(Engine::LoadHandle h) { _handles.push_back(std::move(h)); }
  int Count() const { return static_cast<int>(_handles.size()); }

 private:
  std::vector<Engine::LoadHandle> _handles;
};

// Loads now; null (after an error in the log) when the load failed or the
// asset is not a T.
template <class T>
T* LoadBound(const std::string& address, Engine::GameObject* bindTarget) {
  if (!bindTarget) {
    Engine::Log::Error("A bound load of '{}' has no object to bind to.", address);
    return nullptr;
  }
  Engine::LoadHandle h = Engine::Assets::LoadSync(address);
  T* asset = h.As<T>();
  if (!asset) {
    // A failed load has been logged by the asset system; a wrong kind has not.
    if (h.Status() == Engine::LoadStatus::Succeeded)
      Engine::Log::Error("The asset at '{}' is not of the kind asked for.", address);
    h.Release();
    return nullptr;
  }
  auto* bound = bindTarget->GetComponent<BoundAssets>();
  if (!bound) bound = bindTarget->AddComponent<BoundAssets>();
  bound->Keep(std::move(h));
  return asset;
}

// A template has no object of its own to hand a component out of, so the
// component comes from a new instance: under `parent` (null: the scene root).
// Null, with the instance destroyed again, when its root has no T.
template <class T>
T* ComponentOfInstance(Engine::Prefab* prefab, Engine::Transform* parent,
                       const std::string& address) {
  if (!prefab) return nullptr;
  Engine::GameObject* instance = Engine::Instantiate(prefab, parent);
  if (!instance) return nullptr;
  if (T* component = instance->GetComponent<T>()) return component;
  Engine::Log::Error("The template '{}' has no component of the asked type.", address);
  Engine::Destroy(instance);
  return nullptr;
}

// A bound component load: the instance is a child of the bind target, so it
// goes when the target (and the bound template) goes.
template <class T>
T* LoadBoundComponent(const std::string& address, Engine::GameObject* bindTarget) {
  auto* prefab = LoadBound<Engine::Prefab>(address, bindTarget);
  return ComponentOfInstance<T>(prefab, prefab ? bindTarget->transform() : nullptr, address);
}

class BoundAssetLoader {
 public:
  explicit BoundAssetLoader(Engine::GameObject* defaultBindTarget)
      : _defaultBindTarget(defaultBindTarget) {}

  template <class T>
  T* Load(const std::string& address, Engine::GameObject* bindTarget = nullptr) const {
    return LoadBound<T>(address, bindTarget ? bindTarget : _defaultBindTarget);
  }
  template <class T>
  T* Load(const AssetReference& ref, Engine::GameObject* bindTarget = nullptr) const {
    return Load<T>(ref.address, bindTarget);
  }
  template <class T>
  T* LoadComponent(const std::string& address, Engine::GameObject* bindTarget = nullptr) const {
    return LoadBoundComponent<T>(address, bindTarget ? bindTarget : _defaultBindTarget);
  }

 private:
  Engine::GameObject* _defaultBindTarget;
};

struct ComponentAssetExtensions {
  template <class T>
  static T* LoadAsset(const Engine::Component* component, const std::string& address) {
    return LoadBound<T>(address, component->gameObject());
  }
  template <class T>
  static T* LoadAsset(const Engine::Component* component, const AssetReference& ref) {
    return LoadAsset<T>(component, ref.address);
  }
  template <class T>
  static T* LoadComponent(const Engine::Component* component, const std::string& address) {
    return LoadBoundComponent<T>(address, component->gameObject());
  }
};

struct ObjectAssetExtensions {
  template <class T>
  static T* LoadAsset(Engine::GameObject* object, const std::string& address) {
    return LoadBound<T>(address, object);
  }
  template <class T>
  static T* LoadAsset(Engine::GameObject* object, const AssetReference& ref) {
    return LoadBound<T>(ref.address, object);
  }
  template <class T>
  static T* LoadComponent(Engine::GameObject* object, const std::string& address) {
    return LoadBoundComponent<T>(address, object);
  }
};

// An unbound load: the asset stays loaded while this holder lives.
template <class T>
class LoadedAsset {
 public:
  explicit LoadedAsset(Engine::LoadHandle h) : _handle(std::move(h)) {}
  LoadedAsset(LoadedAsset&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  LoadedAsset(const LoadedAsset&) = delete;
  LoadedAsset& operator=(const LoadedAsset&) = delete;
  ~LoadedAsset() { _handle.Release(); }

  T* get() const { return _handle.As<T>(); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  Engine::LoadHandle _handle;
};

struct StaticAssetLoader {
  // Use the result at once:
  // `Engine::Instantiate(StaticAssetLoader::Load<Engine::Prefab>(a).get())`.
  template <class T>
  static LoadedAsset<T> Load(const std::string& address) {
    return LoadedAsset<T>(Engine::Assets::LoadSync(address));
  }
  template <class T>
  static LoadedAsset<T> Load(const AssetReference& ref) {
    return Load<T>(ref.address);
  }
  // The component of a new instance at the scene root, which is the caller's
  // like any other object; the template itself is released at once.
  template <class T>
  static T* LoadComponent(const std::string& address) {
    LoadedAsset<Engine::Prefab> prefab = Load<Engine::Prefab>(address);
    return ComponentOfInstance<T>(prefab.get(), nullptr, address);
  }
};

// Built-in resources under "AssetBundle/<group>/<name>", kept while the bind
// target (the AssetBundleManager's object) lives.
class AssetLoader {
 public:
  AssetLoader(std::string assetBundleName, Engine::GameObject* bindTarget)
      : assetBundleName(std::move(assetBundleName)), _bindTarget(bindTarget) {}

  static std::string PathOf(const std::string& group, const std::string& assetName) {
    return fmt::format("AssetBundle/{0}/{1}", group, assetName);
  }
  template <class T>
  T* LoadAsset(const std::string& assetName) const {
    return LoadBound<T>(PathOf(assetBundleName, assetName), _bindTarget);
  }

  std::string assetBundleName;

 private:
  Engine::GameObject* _bindTarget;
};

class AssetBundleManager : public MyLib::SingletonBehaviour<AssetBundleManager> {
 public:
  void Awake() override { CheckInstance(); }
  template <class Action>
  void LoadAsset(const std::string& assetBundleName, Action&& action) {
    action(AssetLoader(assetBundleName, gameObject()));
  }
};

}  // namespace Tovra::AssetLoading
