#pragma once
/// \file
/// A material file (".mat"): the fields of a renderer's material as JSON,
///   {"color": [1, 0.5, 0.5, 1], "mainTexture": "Textures/Road.png",
///    "mainTextureScale": [1, 4], "mainTextureOffset": [0, 0]}
/// Fields left out keep their defaults. Renderers copy `material`, so a shared
/// material asset is never changed through one of them.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/Material.h"

namespace Engine {

class MaterialAsset : public Asset {
 public:
  ~MaterialAsset() override;
  Material material;
  std::vector<LoadHandle> heldAssets;  // the texture it names

  static std::unique_ptr<Asset> Load(const std::string& address, const std::string& bytes,
                                     std::string& error);
};

}  // namespace Engine
