#pragma once
/// \file
/// Loads batches of assets by address, caches them by key, hands them out by
/// type and releases them in bulk. Each instance has its own cache.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneFile.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "framework/runtime/AssetReference.h"
#include "framework/runtime/SingletonBase.h"
#include "framework/runtime/Task.h"

namespace MyLib::Utility {

enum class ResourceType : int32_t {
  Sprite = 0,
  SpriteAtlas = 1,
  Texture = 10,
  Template = 20,
  Material = 30,
  AudioClip = 40,
};

using ResourceName = std::variant<std::string, Tovra::AssetLoading::AssetReference>;

class LoadResourceInfo {
 public:
  LoadResourceInfo(std::string address, ResourceType type)
      : _name(std::move(address)), _type(type) {}
  LoadResourceInfo(Tovra::AssetLoading::AssetReference ref, ResourceType type)
      : _name(std::move(ref)), _type(type) {}
  const ResourceName& Name() const { return _name; }
  ResourceType Type() const { return _type; }
  bool operator==(const LoadResourceInfo&) const = default;

 private:
  ResourceName _name;
  ResourceType _type;
};

class ResourceLoader : public SingletonBase<ResourceLoader> {
 public:
  ResourceLoader() = default;
  ResourceLoader(const ResourceLoader&) = delete;
  ResourceLoader& operator=(const ResourceLoader&) = delete;
  // Whatever is still cached goes back to the asset system.
  ~ResourceLoader();

  static std::string GetKey(const ResourceName& name);

  // The cached asset if it is a T, else null.
  template <class T>
  T* GetResource(const ResourceName& name) const {
    auto it = _resources.find(GetKey(name));
    return it == _resources.end() ? nullptr : it->second.As<T>();
  }
  // Sprites are textures in this engine.
  Engine::Texture* GetSprite(const ResourceName& name) const {
    return GetResource<Engine::Texture>(name);
  }
  Engine::Texture* GetTexture(const ResourceName& name) const {
    return GetResource<Engine::Texture>(name);
  }
  Engine::SpriteAtlas* GetSpriteAtlas(const ResourceName& name) const {
    return GetResource<Engine::SpriteAtlas>(name);
  }
  Engine::MaterialAsset* GetMaterial(const ResourceName& name) const {
    return GetResource<Engine::MaterialAsset>(name);
  }
  Engine::Prefab* GetTemplate(const ResourceName& name) const {
    return GetResource<Engine::Prefab>(name);
  }
  Engine::AudioClip* GetAudioClip(const ResourceName& name) const {
    return GetResource<Engine::AudioClip>(name);
  }
  void LoadSprite(const ResourceName& name, std::function<void(Engine::Texture*)> onComplete) {
    LoadAsyncCore<Engine::Texture>(name, std::move(onComplete));
  }
  void LoadTexture(const ResourceName& name, std::function<void(Engine::Texture*)> onComplete) {
    LoadAsyncCore<Engine::Texture>(name, std::move(onComplete));
  }
  void LoadSpriteAtlas(const ResourceName& name,
                       std::function<void(Engine::SpriteAtlas*)> onComplete) {
    LoadAsyncCore<Engine::SpriteAtlas>(name, std::move(onComplete));
  }
  void LoadMaterial(const ResourceName& name,
                    std::function<void(Engine::MaterialAsset*)> onComplete) {
    LoadAsyncCore<Engine::MaterialAsset>(name, std::move(onComplete));
  }
  void LoadTemplate(const ResourceName& name, std::function<void(Engine::Prefab*)> onComplete) {
    LoadAsyncCore<Engine::Prefab>(name, std::move(onComplete));
  }
  void LoadAudioClip(const ResourceName& name, std::function<void(Engine::AudioClip*)> onComplete) {
    LoadAsyncCore<Engine::AudioClip>(name, std::move(onComplete));
  }

  // Cached: onComplete runs at once and no task is returned. Otherwise the
  // asset is loaded, cached (also when the load failed) and handed over.
  template <class T>
  std::optional<Task<>> LoadAsyncCore(const ResourceName& name,
                                      std::function<void(T*)> onComplete) {
    const std::string key = GetKey(name);
    if (_resources.contains(key)) {
      if (onComplete) onComplete(GetResource<T>(name));
      return std::nullopt;
    }
    Task<> task;
    std::weak_ptr<bool> alive = _alive;
    Engine::Assets::LoadAsync(key,
                              [this, alive, key, task, onComplete](Engine::LoadHandle h) mutable {
                                if (alive.expired()) {
                                  h.Release();
                                  return;
                                }
                                Store(key, h);
                                if (onComplete) onComplete(h.As<T>());
                                if (h.Status() == Engine::LoadStatus::Succeeded) {
                                  task.Complete();
                                } else {
                                  task.Fail(h.error());
                                }
                              });
    return task;
  }

  // Loads by type; a type outside ResourceType loads nothing and gives no task.
  std::optional<Task<>> LoadAsync(const ResourceName& name, ResourceType type);

  // Starts the batch and returns; onComplete runs once every load succeeded
  // (at once when nothing needed loading).
  void Load(const std::vector<LoadResourceInfo>& resourceList, std::function<void()> onComplete) {
    LoadAsyncList(resourceList, std::move(onComplete));
  }
  Task<> LoadAsyncList(const std::vector<LoadResourceInfo>& resourceList,
                       std::function<void()> onComplete);

  // Releases every cached asset whose key is not among the entries to keep.
  void Unload(const std::vector<LoadResourceInfo>& keep);
  void UnloadAll();

  int CachedCount() const { return static_cast<int>(_resources.size()); }

 private:
  void Store(const std::string& key, Engine::LoadHandle handle);

  std::map<std::string, Engine::LoadHandle> _resources;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace MyLib::Utility
