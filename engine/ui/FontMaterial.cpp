/*
 * Builds a font material from JSON text, returning null and an error that starts with the address
 * when parsing, field reading or the outline width check fails.
 */
#include "engine/ui/FontMaterial.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/SceneFile.h"

namespace Engine {

std::unique_ptr<Asset> FontMaterial::Load(const std::string& address, const std::string& bytes,
                                          std::string& error) {
  auto asset = std::make_unique<FontMaterial>();
  // With exceptions turned off, malformed text gives a discarded value instead of throwing, hence
  // the test that follows.
  nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
  if (j.is_discarded()) return error = address + ": not valid JSON", nullptr;
  std::vector<LoadHandle> none;  // it names no other asset
  AssetFieldsContext ctx(none);
  if (!FieldCodec<FontEffects>::Read(j, asset->effects, ctx, error) || !ctx.RunFixups(error))
    return error = address + ": " + error, nullptr;
  if (asset->effects.outlineWidth < 0)
    return error = address + ": outlineWidth must not be negative", nullptr;
  return asset;
}

}  // namespace Engine
