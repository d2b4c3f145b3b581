#pragma once
#include "engine/core/Fields.h"
#include "engine/render/CrowdRenderer.h"
#include "framework/runtime/ObjectPool.h"

namespace Project::Game::Enemy {
class ZombieUnit;
}

namespace Project::Game {

// Rents zombies from their pool (key -1) and registers them with the crowd renderer; outlined
// zombies move to the outline crowd, whose layer the camera's outline filter draws a halo round.
class GameCrowdInstancer : public Engine::Behaviour {
 public:
  Enemy::ZombieUnit* GenerateZombie();
  void DestroyZombie(Enemy::ZombieUnit* zombie);
  void AddCrowdInstance(Engine::GameObject* object);
  void RemoveCrowdInstance(Engine::GameObject* object);
  // Moves a registered zombie to the outline crowd or back, keeping its walk cycle's time.
  void SetOutlined(Enemy::ZombieUnit* zombie, bool outlined);

  static void Reflect(Engine::Fields<GameCrowdInstancer>& f) {
    f.Field("_crowdManager", &GameCrowdInstancer::_crowdManager);
    f.Field("_zombiePool", &GameCrowdInstancer::_zombiePool);
    f.Field("_outlineCrowd", &GameCrowdInstancer::_outlineCrowd);
  }

 private:
  Engine::CrowdRenderer* _crowdManager = nullptr;
  Engine::CrowdRenderer* _outlineCrowd = nullptr;     // none: no halos
  MyLib::Utility::ObjectPool* _zombiePool = nullptr;  // default template: the zombie
};

}  // namespace Project::Game
