/*
 * Links the zombie pool to the crowd renderers. A zombie is rented, registered with the normal
 * crowd, perhaps moved to the outline crowd and back, then unregistered and returned under the
 * same key.
 */
#include "game/enemy/GameCrowdInstancer.h"

#include "game/enemy/ZombieUnit.h"

namespace Project::Game {

namespace {

constexpr int ZombiePoolKey = -1;

Engine::CrowdInstance* FindCrowdInstance(Engine::GameObject* object) {
  return object->GetComponentInChildren<Engine::CrowdInstance>(true);
}

}  // namespace

Enemy::ZombieUnit* GameCrowdInstancer::GenerateZombie() {
  Engine::GameObject* o = _zombiePool->Rental(ZombiePoolKey, nullptr);
  if (!o) return nullptr;
  // Registered before the caller sees the unit, because ZombieModel ignores play requests while
  // its instance is unregistered.
  AddCrowdInstance(o);
  return o->GetComponent<Enemy::ZombieUnit>();
}

void GameCrowdInstancer::DestroyZombie(Enemy::ZombieUnit* zombie) {
  // Unregistering first means the zombie enters the pool tied to neither crowd.
  RemoveCrowdInstance(zombie->gameObject());
  _zombiePool->Return(zombie->gameObject(), ZombiePoolKey);
}

void GameCrowdInstancer::AddCrowdInstance(Engine::GameObject* object) {
  if (Engine::CrowdInstance* instance = FindCrowdInstance(object))
    instance->Register(_crowdManager);
}

void GameCrowdInstancer::RemoveCrowdInstance(Engine::GameObject* object) {
  if (Engine::CrowdInstance* instance = FindCrowdInstance(object)) instance->Unregister();
}

void GameCrowdInstancer::SetOutlined(Enemy::ZombieUnit* zombie, bool outlined) {
  Engine::CrowdRenderer* target = outlined ? _outlineCrowd : _crowdManager;
  Engine::CrowdInstance* instance = FindCrowdInstance(zombie->gameObject());
  if (!target || !instance || !instance->registered() || instance->crowd == target) return;
  // Read the time before Register, while the handle still refers to the old crowd.
  const float clipTime = instance->crowd->ClipTime(instance->handle());
  instance->Register(target, clipTime);
}

}  // namespace Project::Game
