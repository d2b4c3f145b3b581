#pragma once
/// \file
/// A renderer's own material instance: colour, main texture, its scale and
/// offset, shading and blending. Renderers hold them by value, so changing one
/// never touches another renderer. A material of a built-in shader (Shader::Find)
/// also holds that shader's properties by id: a second texture and vectors.
#include <map>
#include <string>

#include "engine/core/Fields.h"
#include "engine/render/Backend.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

struct Material {
  glm::vec4 color{1, 1, 1, 1};
  Texture* mainTexture = nullptr;
  glm::vec2 mainTextureScale{1, 1};
  glm::vec2 mainTextureOffset{0, 0};
  Shading shading = Shading::Lambert;
  Blend blend = Blend::Opaque;
  const Shader* shader = nullptr;  // null: the standard shading above

  Material() = default;
  explicit Material(const Shader* s) : shader(s) {}

  // Properties of the shader, by id; a float is stored as a vector of that value.
  void SetTexture(int propertyId, Texture* texture);
  Texture* GetTexture(int propertyId) const;  // null when not set
  void SetVector(int propertyId, glm::vec4 value) { _vectors[propertyId] = value; }
  void SetColor(int propertyId, glm::vec4 value) { SetVector(propertyId, value); }
  void SetFloat(int propertyId, float value) { SetVector(propertyId, glm::vec4(value)); }
  glm::vec4 GetVector(int propertyId) const;  // zero when not set

  // Only "_MainTex" exists; other ids are logged and ignored.
  void SetTextureScale(int propertyId, glm::vec2 scale);
  void SetTextureOffset(int propertyId, glm::vec2 offset);
  glm::vec2 GetTextureScale(int propertyId) const;
  glm::vec2 GetTextureOffset(int propertyId) const;

  // Whether a renderer or image draws with `shader` instead of the standard shading.
  bool HasSurfaceShader() const { return shader && shader->kind == Shader::Kind::Surface; }
  // Gives a draw the surface shader's program, second texture and vectors; nothing without one.
  void ApplySurface(DrawItem& item) const;

  static void Reflect(Fields<Material>& f) {
    f.Field("color", &Material::color);
    f.Field("mainTexture", &Material::mainTexture);
    f.Field("mainTextureScale", &Material::mainTextureScale);
    f.Field("mainTextureOffset", &Material::mainTextureOffset);
    f.Field("shading", &Material::shading);
    f.Field("blend", &Material::blend);
  }

 private:
  std::map<int, Texture*> _textures;
  std::map<int, glm::vec4> _vectors;
};

}  // namespace Engine
