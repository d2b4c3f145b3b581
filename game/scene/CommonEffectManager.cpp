/*
 * Rents an effect instance from the pool, places it and arranges its return. The end signal of a
 * particle or animation receiver found on the instance gives it back, so the caller need not
 * return it. An instance with neither receiver gets no such hook here.
 */
#include "game/scene/CommonEffectManager.h"

#include "engine/core/Transform.h"
#include "game/scene/AnimationEndReceiver.h"
#include "game/scene/ParticleEventReceiver.h"

namespace Project::Game::Effect {

Engine::GameObject* CommonEffectManager::PlayCore(Engine::Prefab* templateObject, int key,
                                                  const glm::vec3& position, const glm::vec3& angle,
                                                  float scale) {
  Engine::GameObject* instance = _pool->Rental(templateObject, key, _pool->transform());
  if (!instance) return nullptr;
  instance->transform()->SetPosition(position);
  instance->transform()->SetEulerAngles(angle);
  instance->transform()->SetLocalScale(glm::vec3(scale));
  // A reused instance keeps its listeners: clear them, or each use adds one more return.
  MyLib::Utility::ObjectPool* pool = _pool;
  // Holds the pool, not the manager, so the callback reads no member of this object. The key must
  // be the one used to rent.
  auto giveBack = [pool, instance, key] { pool->Return(instance, key); };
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
