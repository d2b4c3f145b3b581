#pragma once
#include "engine/core/Fields.h"
#include "framework/runtime/ObjectPool.h"
#include "game/weapon/GunType.h"

namespace Project::Game::Weapon {

class ShotBase;

// The game scene's pool of shots, keyed by GunType.
class ShotPool : public Engine::Behaviour {
 public:
  ShotBase* Rental(GunType type);  // an active shot, or null without a template
  void Return(ShotBase* shot);

  static void Reflect(Engine::Fields<ShotPool>& f) {
    f.Field("_pool", &ShotPool::_pool);
    f.Field("_shotObject", &ShotPool::_shotObject);
    f.Field("_laserObject", &ShotPool::_laserObject);
  }

 private:
  MyLib::Utility::ObjectPool* _pool = nullptr;
  Engine::Prefab* _shotObject = nullptr;   // Normal
  Engine::Prefab* _laserObject = nullptr;  // Laser
};

}  // namespace Project::Game::Weapon
