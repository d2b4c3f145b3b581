#pragma once
// A renderer's own material instance: colour, main texture, its scale and
// offset, shading and blending. Renderers hold them by value, so changing one
// never touches another renderer.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/render/Backend.h"
#include "engine/render/Texture.h"

namespace Engine {

// Texture properties by id, as shaders name them ("_MainTex").
namespace Shader {
int PropertyToID(const std::string& name);
}

struct Material {
  glm::vec4 color{1, 1, 1, 1};
  Texture* mainTexture = nullptr;
  glm::vec2 mainTextureScale{1, 1};
  glm::vec2 mainTextureOffset{0, 0};
  Shading shading = Shading::Lambert;
  Blend blend = Blend::Opaque;

  // Only "_MainTex" exists; other ids are logged and ignored.
  void SetTextureScale(int propertyId, glm::vec2 scale);
  void SetTextureOffset(int propertyId, glm::vec2 offset);
  glm::vec2 GetTextureScale(int propertyId) const;
  glm::vec2 GetTextureOffset(int propertyId) const;

  static void Reflect(Fields<Material>& f) {
    f.Field("color", &Material::color);
    f.Field("mainTexture", &Material::mainTexture);
    f.Field("mainTextureScale", &Material::mainTextureScale);
    f.Field("mainTextureOffset", &Material::mainTextureOffset);
    f.Field("shading", &Material::shading);
    f.Field("blend", &Material::blend);
  }
};

}  // namespace Engine
