/*
 * Turns the JSON text of a material file into a MaterialAsset, which holds the assets its fields
 * name until it is destroyed.
 */
#include "engine/render/MaterialAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneFile.h"

namespace Engine {

MaterialAsset::~MaterialAsset() {
  for (auto& h : heldAssets) h.Release();
}

std::unique_ptr<Asset> MaterialAsset::Load(const std::string& address, const std::string& bytes,
                                           std::string& error) {
  auto asset = std::make_unique<MaterialAsset>();
  nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
  if (j.is_discarded()) return error = address + ": not valid JSON", nullptr;
  AssetFieldsContext ctx(asset->heldAssets);
  // Fixups run only once the fields are read; if either fails, the half-built asset is discarded.
  if (!FieldCodec<Material>::Read(j, asset->material, ctx, error) || !ctx.RunFixups(error))
    return error = address + ": " + error, nullptr;
  return asset;
}

}  // namespace Engine
