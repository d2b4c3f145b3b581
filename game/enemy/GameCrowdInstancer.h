#pragma once
#include "engine/assets/Fields.h"
#include "engine/render/CrowdRenderer.h"
#include "framework/runtime/ObjectPool.h"

namespace Project::Game::Enemy {
class ZombieUnit;
}

namespace Project::Game {

// Rents zombies from their pool (key -1) and registers them with the crowd renderer.
class GameCrowdInstancer : public Engine::Behaviour {
 public:
  Enemy::ZombieUnit* GenerateZombie();
  void DestroyZombie(Enemy::ZombieUnit* zombie);
  void AddCrowdInstance(Engine::GameObject* object);
  void RemoveCrowdInstance(Engine::GameObject* object);

  static void Reflect(Engine::Fields<GameCrowdInstancer>& f) {
    f.Field("_crowdManager", &GameCrowdInstancer::_crowdManager);
    f.Field("_zombiePool", &GameCrowdInstancer::_zombiePool);
  }

 private:
  Engine::CrowdRenderer* _crowdManager = nullptr;
  MyLib::Utility::ObjectPool* _zombiePool = nullptr;  // default template: the zombie
};

}  // namespace Project::Game
