#include "framework/runtime/ResourceLoader.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace MyLib::Utility {

ResourceLoader::~ResourceLoader() {
  UnloadAll();
}

std::string ResourceLoader::GetKey(const ResourceName& name) {
  if (const auto* ref = std::get_if<Tovra::AssetLoading::AssetReference>(&name))
    return ref->AssetGUID();
  return std::get<std::string>(name);
}

std::optional<Task<>> ResourceLoader::LoadAsync(const ResourceName& name, ResourceType type) {
  switch (type) {
    // The asset's kind comes from its file; the type is checked when it is taken out.
    case ResourceType::Sprite:
    case ResourceType::SpriteAtlas:
    case ResourceType::Texture:
    case ResourceType::Template:
    case ResourceType::Material:
    case ResourceType::AudioClip:
      return LoadAsyncCore<Engine::Asset>(name, nullptr);
  }
  return std::nullopt;
}

Task<> ResourceLoader::LoadAsyncList(const std::vector<LoadResourceInfo>& resourceList,
                                     std::function<void()> onComplete) {
  std::vector<LoadResourceInfo> unique;
  for (const auto& info : resourceList)
    if (std::find(unique.begin(), unique.end(), info) == unique.end()) unique.push_back(info);
  std::vector<Task<>> tasks;
  for (const auto& info : unique)
    if (auto t = LoadAsync(info.Name(), info.Type())) tasks.push_back(*t);
  Task<> all = WhenAll(tasks);
  all.Then([onComplete](const Task<>& t) {
    if (!t.IsFaulted() && onComplete) onComplete();
  });
  return all;
}

void ResourceLoader::Store(const std::string& key, Engine::LoadHandle handle) {
  auto [it, added] = _resources.emplace(key, handle);
  if (added) return;
  // A second load of a key that was still loading: keep the first, drop this one.
  Engine::Log::Error("ResourceLoader: '{}' was loaded twice at once.", key);
  handle.Release();
}

void ResourceLoader::Unload(const std::vector<LoadResourceInfo>& keep) {
  for (auto it = _resources.begin(); it != _resources.end();) {
    const bool kept = std::any_of(keep.begin(), keep.end(), [&](const auto& info) {
      return GetKey(info.Name()) == it->first;
    });
    if (kept) {
      ++it;
      continue;
    }
    it->second.Release();
    it = _resources.erase(it);
  }
  // Released assets are freed with their last handle; there is nothing to collect.
}

void ResourceLoader::UnloadAll() {
  Unload({});
}

}  // namespace MyLib::Utility
