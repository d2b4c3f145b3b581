#include "engine/render/Material.h"

#include <map>

#include "engine/platform/Log.h"

namespace Engine {

namespace {
constexpr int MainTexId = 1;
}

int Shader::PropertyToID(const std::string& name) {
  static std::map<std::string, int> ids{{"_MainTex", MainTexId}};
  auto [it, added] = ids.try_emplace(name, static_cast<int>(ids.size()) + 1);
  return it->second;
}

void Material::SetTextureScale(int propertyId, glm::vec2 scale) {
  if (propertyId != MainTexId)
    return Log::Warning("Material has no texture property {}", propertyId);
  mainTextureScale = scale;
}

void Material::SetTextureOffset(int propertyId, glm::vec2 offset) {
  if (propertyId != MainTexId)
    return Log::Warning("Material has no texture property {}", propertyId);
  mainTextureOffset = offset;
}

glm::vec2 Material::GetTextureScale(int propertyId) const {
  return propertyId == MainTexId ? mainTextureScale : glm::vec2(1);
}

glm::vec2 Material::GetTextureOffset(int propertyId) const {
  return propertyId == MainTexId ? mainTextureOffset : glm::vec2(0);
}

}  // namespace Engine
