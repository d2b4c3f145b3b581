#pragma once
/// \file
/// A full-screen effect of the camera on its object: every object on the outline layers gets a
/// soft halo of `color` round its silhouette. The objects are drawn again as a flat mask, the
/// mask is blurred vertically then horizontally at half the image's size, and the blur is
/// blended over the camera's image except where the mask itself lies. The blur and the halo
/// are worked out only round what the mask holds (none at all when it is empty): elsewhere the
/// halo is wholly clear.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/platform/Rect.h"
#include "engine/render/Material.h"

namespace Engine {
class Camera;
class RenderTexture;
}  // namespace Engine

class OutlineFilter : public Engine::Behaviour {
 public:
  static constexpr float ReferenceHeight = 1920;  // image height at which `width` is in texels
  static constexpr float OuterTap = 3.2307692f;   // the blur's farthest lookup, in steps

  glm::vec4 color{1, 1, 1, 1};
  float width = 1;
  float cutOut = 0;
  int outlineLayer = 0;  // layer bits

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The camera's image in, the image with halos out (null: the camera's own target).
  void OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture* destination);
  // `region`: the output's pixels to work out (all when empty).
  void DoBlurPass(Engine::RenderTexture& input, Engine::RenderTexture& output, glm::vec2 direction,
                  const Engine::Rect& region = {});

  static void Reflect(Engine::Fields<OutlineFilter>& f);

 private:
  // The mask's pixels its objects can cover.
  Engine::Rect RenderMask(Engine::RenderTexture& mask);
  // Texels the blur reads away from each pixel it writes, in one direction.
  float BlurReach(int imageHeight) const;

  const Engine::Shader* flatColorShader = nullptr;
  std::unique_ptr<Engine::Material> haloMaterial, blurMaterial;
  Engine::Camera* _camera = nullptr;
  Engine::Camera* renderTextureCamera = nullptr;
  int idOffsets = 0, idGlowTex = 0, idGlowColor = 0, idCutOut = 0;
  int _effectId = 0;  // of the camera's image effect while enabled
};
