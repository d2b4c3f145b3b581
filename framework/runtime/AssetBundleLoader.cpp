/*
 * On waking, walks the configured groups and has the scene's AssetBundleManager hand over a loader
 * for each one. Within a group, sprites are put on their targets first, then templates are cloned
 * under their parents. What is loaded stays bound to the manager's object, so it outlives this
 * component if the manager does.
 */
#include "framework/runtime/AssetBundleLoader.h"

#include "engine/core/SceneFile.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "framework/runtime/AssetLoading.h"

namespace Tovra::AssetLoading {

namespace {

// A missing sprite sets nothing; a missing template clones nothing (the loader has logged it).
// A pack left as it was made names nothing and loads nothing.
void Apply(const AssetLoader& loader, const AssetBundleLoader::AssetBundleLoadPack& pack) {
  if (pack.assetName.empty()) return;
  Engine::Texture* sprite = loader.LoadAsset<Engine::Texture>(pack.assetName);
  if (!sprite) return;
  for (Engine::GameObject* target : pack.targetObjects) {
    if (!target) continue;
    if (pack.targetAssetType == AssetBundleLoader::TargetAssetType::SpriteRenderer) {
      if (auto* r = target->GetComponent<Engine::SpriteRenderer>()) r->sprite = sprite;
    } else if (auto* image = target->GetComponent<Engine::Image>()) {
      // An Image takes the asset's address, for example "AssetBundle/ui/star" for group "ui",
      // while a SpriteRenderer takes the texture pointer itself.
      image->sprite = AssetLoader::PathOf(loader.assetBundleName, pack.assetName);
    }
  }
}

void Apply(const AssetLoader& loader, AssetBundleLoader::AssetBundleTemplatePack& pack) {
  if (pack.assetName.empty()) return;
  Engine::Prefab* prefab = loader.LoadAsset<Engine::Prefab>(pack.assetName);
  if (!prefab) return;
  for (auto& p : pack.parentPack) {
    Engine::GameObject* clone = Engine::Instantiate(prefab, p.parent);
    if (!clone) continue;  // the build failure is logged
    // "Door(Clone)" becomes "Door" before the callback runs, so listeners see the template's plain
    // name.
    const std::string suffix = "(Clone)";
    if (auto at = clone->name.find(suffix); at != std::string::npos)
      clone->name.erase(at, suffix.size());
    p.callback.Invoke(clone->transform());
  }
}

}  // namespace

void AssetBundleLoader::Awake() {
  AssetBundleManager* manager = AssetBundleManager::Instance();
  if (!manager) return;
  // Capturing info by reference works because LoadAsset calls the action before it returns.
  for (AssetBundleInfo& info : assetBundleInfos)
    manager->LoadAsset(info.assetBundlePath, [&info](const AssetLoader& loader) {
      for (const auto& pack : info.loadPacks) Apply(loader, pack);
      for (auto& pack : info.templatePacks) Apply(loader, pack);
    });
}

}  // namespace Tovra::AssetLoading
