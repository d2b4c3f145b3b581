/*
 * Turns a press of the main mouse button into an effect object and animates that object until it
 * removes itself. The manager's Update picks a camera, drops presses over excluded UI, converts
 * the pointer to a world point and instantiates the template under its own transform. Each
 * TouchRipple then runs by itself on unscaled time, so it also plays while the game's time scale
 * is 0.
 */
#include "framework/components/TouchEffects.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"

namespace {

// The main camera, or with more than one camera the deepest (the first of equal depths).
Engine::Camera* EffectCamera() {
  const std::vector<Engine::Camera*> cameras = Engine::FindObjectsOfType<Engine::Camera>();
  if (cameras.size() <= 1) return Engine::Camera::main();
  Engine::Camera* best = nullptr;
  float depth = -10;
  for (Engine::Camera* c : cameras)
    if (c->depth > depth) best = c, depth = c->depth;
  return best;
}

bool MarkedNoEffect(Engine::GameObject* go) {
  // Starts at the object itself and climbs to the root, so a marker on an ancestor counts.
  for (Engine::Transform* t = go->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<NoTouchEffect>()) return true;
  return false;
}

}  // namespace

bool TouchEffectManager::IsOverExcludedUi(glm::vec2 p) const {
  // Looks at every hit, not only the first, so an excluded object lying under another one still
  // blocks the effect.
  for (Engine::GameObject* hit : Engine::UI::RaycastAll(p))
    if (hit->name.find(ShareButtonName) != std::string::npos || MarkedNoEffect(hit)) return true;
  return false;
}

void TouchEffectManager::Update() {
  if (!Engine::Input::GetMouseButtonDown(0)) return;
  Engine::Camera* camera = EffectCamera();
  if (!camera) return;
  const glm::vec2 pointer = Engine::Input::mousePosition();
  if (Engine::EventSystem::current() && IsOverExcludedUi(pointer)) return;
  glm::vec3 p = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  // Puts the effect on the world plane z = 0, whatever depth the camera conversion gave.
  p.z = 0;
  InstantiateEffect(p, transform());
}

Engine::GameObject* TouchEffectManager::InstantiateEffect(const glm::vec3& position,
                                                          Engine::Transform* parent) {
  if (!effectTemplate) return nullptr;
  // glm::quat takes w first, so this is the identity: no rotation.
  return Engine::Instantiate(effectTemplate, position, glm::quat(1, 0, 0, 0), parent);
}

void TouchEffectManager::AllDestroyEffects() {
  if (!effectTemplate) return;
  const std::string name = effectTemplate->root.value("name", "");
  for (Engine::Transform* child : transform()->children())
    if (child->gameObject()->name.find(name) != std::string::npos)
      Engine::Destroy(child->gameObject());
}

void TouchRipple::Reflect(Engine::Fields<TouchRipple>& f) {
  f.Field("duration", &TouchRipple::duration);
  f.Field("startScale", &TouchRipple::startScale);
  f.Field("endScale", &TouchRipple::endScale);
}

void TouchRipple::Start() {
  // Remembered so that the fade scales the sprite's own alpha: one starting at 0.5 fades from 0.5.
  if (auto* sprite = gameObject()->GetComponent<Engine::SpriteRenderer>())
    _startAlpha = sprite->color.a;
  transform()->SetLocalScale(glm::vec3(startScale));
}

void TouchRipple::Update() {
  _elapsed += Engine::Time::UnscaledDeltaTime();
  // A duration of 0 or less finishes on the first Update instead of dividing by zero.
  const float t = duration > 0 ? std::min(_elapsed / duration, 1.0f) : 1.0f;
  // Fast at first, then easing out, as a ripple spreads.
  const float eased = 1 - (1 - t) * (1 - t);
  // Halfway, eased is 0.75, so the default scale is 0.3 + 0.9 x 0.75 = 0.975, while alpha, which
  // falls evenly, is at half.
  transform()->SetLocalScale(glm::vec3(startScale + (endScale - startScale) * eased));
  if (auto* sprite = gameObject()->GetComponent<Engine::SpriteRenderer>())
    sprite->color.a = _startAlpha * (1 - t);
  if (t >= 1) Engine::Destroy(gameObject());
}
