#pragma once
/// \file
/// Components that work on materials: CustomFadeMaterial cross-fades an image or sprite from its
/// picture to a new one through a two-texture material ("_MainTex" blended towards "_SubTex" by
/// "_TexLerp"); ShaderResetter gives materials loaded from content their shaders again, found by
/// name, and then removes itself.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "framework/util/ActionExtensions.h"

namespace Engine {
struct Material;
class Image;
class Renderer;
class SpriteRenderer;
}  // namespace Engine

class CustomFadeMaterial : public Engine::Behaviour {
 public:
  void Awake() override;
  // A fade cut short by disabling ends at once, as if it had run out.
  void OnDisable() override;

  // Fades to `sprite` over `duration` (smoothed, game time), then `callback`; on an inactive
  // object it switches at once and calls back inside this call.
  void Change(const Engine::Sprite& sprite, float duration, std::function<void()> callback = {});
  // Both textures become the sprite's, without a fade; a running fade goes on.
  void Change(const Engine::Sprite& sprite);
  void ChangeImmidiate(const Engine::Sprite& sprite);

  static void Reflect(Engine::Fields<CustomFadeMaterial>&) {}

 private:
  // The material of the image, or of the sprite renderer (which wins), on its own object; found
  // at creation, or at the first change of an object never yet active.
  void Bind();
  void SetMainTexture(Engine::Texture* texture, glm::vec4 scaleOffset);
  void SetSubTexture(const Engine::Sprite& sprite);
  void FinishChange();
  void StopFade();

  int material_TexLerp = 0;
  int material_SubTex = 0;
  int material_SubTexST = 0;
  bool _bound = false;
  Engine::Material* material = nullptr;
  Engine::RoutineId routine{};
  Engine::SpriteRenderer* spriteRenderer = nullptr;
  std::function<void()> changeCallback = ActionExtensions::EmptyAction;
};

struct ResetTarget {
  std::string shaderName;
  std::vector<Engine::Renderer*> renderers;
  std::vector<Engine::Image*> images;

  static void Reflect(Engine::Fields<ResetTarget>& f) {
    f.Field("shaderName", &ResetTarget::shaderName);
    f.Field("renderers", &ResetTarget::renderers);
    f.Field("images", &ResetTarget::images);
  }
};

class ShaderResetter : public Engine::Behaviour {
 public:
  std::vector<ResetTarget> resetTargets;
  bool reseted = false;

  void Awake() override;
  // Each target's shader, found by name, goes on its renderers' and images' materials; a name
  // that finds none is warned of and the other targets still get theirs.
  void Reset();

  static void Reflect(Engine::Fields<ShaderResetter>& f) {
    f.Field("resetTargets", &ShaderResetter::resetTargets);
  }
};
