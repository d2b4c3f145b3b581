#include "framework/components/MaterialEffects.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "framework/util/BehaviourExtensions.h"

namespace {
constexpr int MainTex = 1;  // Shader::PropertyToID("_MainTex")

glm::vec4 ScaleOffset(const Engine::Sprite& sprite) {
  const Engine::Rect uv = sprite.UV();
  return {uv.width, uv.height, uv.x, uv.y};
}
}  // namespace

void CustomFadeMaterial::Awake() {
  Bind();
}

void CustomFadeMaterial::Bind() {
  if (_bound) return;
  _bound = true;
  material_TexLerp = Engine::Shader::PropertyToID("_TexLerp");
  material_SubTex = Engine::Shader::PropertyToID("_SubTex");
  material_SubTexST = Engine::Shader::PropertyToID("_SubTex_ST");
  if (auto* image = gameObject()->GetComponent<Engine::Image>()) material = &image->material;
  spriteRenderer = gameObject()->GetComponent<Engine::SpriteRenderer>();
  if (spriteRenderer) material = &spriteRenderer->material;
}

void CustomFadeMaterial::OnDisable() {
  BehaviourExtensions::SafeStopRoutine(this, routine);
  FinishChange();
}

// The finish is taken out before it runs: it must not be replaced while it executes, and it
// runs once.
void CustomFadeMaterial::FinishChange() {
  std::exchange(changeCallback, ActionExtensions::EmptyAction)();
}

void CustomFadeMaterial::SetMainTexture(Engine::Texture* texture, glm::vec4 scaleOffset) {
  material->SetTexture(MainTex, texture);
  material->mainTextureScale = {scaleOffset.x, scaleOffset.y};
  material->mainTextureOffset = {scaleOffset.z, scaleOffset.w};
}

void CustomFadeMaterial::SetSubTexture(const Engine::Sprite& sprite) {
  material->SetTexture(material_SubTex, sprite.texture);
  material->SetVector(material_SubTexST, ScaleOffset(sprite));
}

void CustomFadeMaterial::Change(const Engine::Sprite& sprite) {
  Bind();
  if (!material) return;
  SetSubTexture(sprite);
  SetMainTexture(sprite.texture, ScaleOffset(sprite));
  if (spriteRenderer) spriteRenderer->sprite = sprite.texture;
}

// A stopped fade's finish is dropped with it: run later (on disabling) it would put back the
// picture the stopped fade was heading for over the one set since.
void CustomFadeMaterial::StopFade() {
  BehaviourExtensions::SafeStopRoutine(this, routine);
  changeCallback = ActionExtensions::EmptyAction;
}

void CustomFadeMaterial::ChangeImmidiate(const Engine::Sprite& sprite) {
  StopFade();
  Change(sprite);
}

void CustomFadeMaterial::Change(const Engine::Sprite& sprite, float duration,
                                std::function<void()> callback) {
  StopFade();
  Bind();
  if (!callback) callback = ActionExtensions::EmptyAction;
  if (!gameObject()->activeInHierarchy() || !material) {
    Change(sprite);
    callback();
    return;
  }
  SetSubTexture(sprite);
  const float from = material->GetVector(material_TexLerp).x;
  // The finish keeps the texture and its rectangle as numbers: it may run on a disable during a
  // teardown that has already released the texture, which must then not be read.
  changeCallback = [this, texture = sprite.texture, st = ScaleOffset(sprite), callback] {
    SetMainTexture(texture, st);
    material->SetFloat(material_TexLerp, 0);
    if (spriteRenderer) spriteRenderer->sprite = texture;
    callback();
  };
  routine = BehaviourExtensions::CallLerpSmooth(
      this, duration,
      [this, from](float t) {
        material->SetFloat(material_TexLerp, from + std::clamp(t, 0.0f, 1.0f) * (1 - from));
      },
      [this] { FinishChange(); });
}

void ShaderResetter::Awake() {
  if (!reseted) Reset();
  Engine::Destroy(this);
}

void ShaderResetter::Reset() {
  for (const ResetTarget& target : resetTargets) {
    const Engine::Shader* shader = Engine::Shader::TryFind(target.shaderName);
    if (!shader) {
      Engine::Log::Warning("{} not exists shader.", target.shaderName);
      continue;
    }
    for (Engine::Renderer* r : target.renderers)
      if (Engine::Material* m = r ? r->sharedMaterial() : nullptr) m->shader = shader;
    for (Engine::Image* image : target.images)
      if (image) image->material.shader = shader;
  }
  reseted = true;
}
