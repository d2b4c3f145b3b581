/*
 * Reads and writes a material's shader properties by id and copies the surface shader's share of
 * them into a draw. Id 1 leads to the plain main-texture fields, so access by id and by field
 * meets the same value; other ids live in maps, where a missing entry reads as null or zero.
 */
#include "engine/render/Material.h"

#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"

namespace Engine {

namespace {
constexpr int MainTexId = 1;  // the first id Shader::PropertyToID hands out
}

void Material::SetTexture(int propertyId, Texture* texture) {
  if (propertyId == MainTexId)
    mainTexture = texture;
  else
    _textures[propertyId] = texture;
}

Texture* Material::GetTexture(int propertyId) const {
  if (propertyId == MainTexId) return mainTexture;
  auto it = _textures.find(propertyId);
  return it == _textures.end() ? nullptr : it->second;
}

void Material::ApplySurface(DrawItem& item) const {
  if (!HasSurfaceShader()) return;
  item.program = Graphics::SceneProgram(*shader, VertexStageOf(item));
  // A property id of 0 marks a slot the shader leaves unused: it gives texture handle 0 here and a
  // zero vector below, so the draw gets a definite value either way.
  const Texture* second = shader->secondTexture ? GetTexture(shader->secondTexture) : nullptr;
  item.texture2 = second ? second->GpuHandle() : 0;
  for (size_t i = 0; i < shader->vectors.size(); ++i)
    item.params[i] = shader->vectors[i] ? GetVector(shader->vectors[i]) : glm::vec4(0);
}

glm::vec4 Material::GetVector(int propertyId) const {
  auto it = _vectors.find(propertyId);
  return it == _vectors.end() ? glm::vec4(0) : it->second;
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
