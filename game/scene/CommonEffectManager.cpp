#include "game/scene/CommonEffectManager.h"

#include "game/scene/AnimationEndReceiver.h"
#include "game/scene/ParticleEventReceiver.h"

namespace Project::Game::Effect {

Engine::GameObject* CommonEffectManager::PlayCore(Engine::Prefab* templateObject, int key,
                                                  const glm::vec3& position, const glm::vec3& angle,
                                                  float scale) {
  Engine::GameObject* instance = _pool->Rental(templateObject, key, _pool->transform());
  if (!instance) return nullptr;
  Engine::Transform* t = instance->transform();
  t->SetPosition(position);
  t->SetEulerAngles(angle);
  t->SetLocalScale(glm::vec3(scale));
  auto giveBack = [this, instance, key] { _pool->Return(instance, key); };
  if (auto* particles = instance->GetComponentInChildren<ParticleEventReceiver>()) {
    particles->OnEnd().RemoveAll();
    particles->OnEnd().Add(giveBack);
  }
  if (auto* animation = instance->GetComponentInChildren<AnimationEndReceiver>()) {
    animation->OnEnd.RemoveAll();
    animation->OnEnd.Add(giveBack);
  }
  return instance;
}

}  // namespace Project::Game::Effect
