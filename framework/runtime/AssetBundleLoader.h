#pragma once
/// \file
/// Applies built-in resources to scene objects when it wakes: sprites to the
/// images or sprite renderers of target objects, and clones of templates under
/// given parents, each clone announced through its pack's callback.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace Tovra::AssetLoading {

class AssetBundleLoader : public Engine::Behaviour {
 public:
  enum class TargetAssetType : int32_t { Image = 0, SpriteRenderer = 1 };

  struct AssetBundleLoadPack {
    std::string assetName;
    std::vector<Engine::GameObject*> targetObjects{nullptr};
    TargetAssetType targetAssetType = TargetAssetType::Image;
    static void Reflect(Engine::Fields<AssetBundleLoadPack>& f) {
      f.Field("assetName", &AssetBundleLoadPack::assetName);
      f.Field("targetObjects", &AssetBundleLoadPack::targetObjects);
      f.Field("targetAssetType", &AssetBundleLoadPack::targetAssetType);
    }
  };
  struct AssetBundleParentPack {
    Engine::Transform* parent = nullptr;
    Engine::Event<Engine::Transform*> callback;  // wired by code; raised with the clone
    static void Reflect(Engine::Fields<AssetBundleParentPack>& f) {
      f.Field("parent", &AssetBundleParentPack::parent);
    }
  };
  struct AssetBundleTemplatePack {
    std::string assetName;
    std::vector<AssetBundleParentPack> parentPack;
    static void Reflect(Engine::Fields<AssetBundleTemplatePack>& f) {
      f.Field("assetName", &AssetBundleTemplatePack::assetName);
      f.Field("parentPack", &AssetBundleTemplatePack::parentPack);
    }
  };
  struct AssetBundleInfo {
    std::string assetBundlePath;
    std::vector<AssetBundleLoadPack> loadPacks{AssetBundleLoadPack{}};
    std::vector<AssetBundleTemplatePack> templatePacks;
    static void Reflect(Engine::Fields<AssetBundleInfo>& f) {
      f.Field("assetBundlePath", &AssetBundleInfo::assetBundlePath);
      f.Field("loadPacks", &AssetBundleInfo::loadPacks);
      f.Field("templatePacks", &AssetBundleInfo::templatePacks);
    }
  };

  // Each array but the templates starts with one empty element, ready to be filled in.
  std::vector<AssetBundleInfo> assetBundleInfos{AssetBundleInfo{}};

  void Awake() override;

  static void Reflect(Engine::Fields<AssetBundleLoader>& f) {
    f.Field("assetBundleInfos", &AssetBundleLoader::assetBundleInfos);
  }
};

}  // namespace Tovra::AssetLoading
