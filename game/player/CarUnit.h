#pragma once
#include <functional>
#include <vector>

#include "engine/core/Fields.h"
#include "game/player/Attack.h"
#include "game/weapon/GunBase.h"
#include "game/weapon/GunLaser.h"

namespace Project::Game::Player {

// One vehicle form: its front point, its blades and up to two guns.
class CarUnit : public Engine::Behaviour {
 public:
  Engine::Transform* FrontPoint() const { return _frontPoint; }
  const std::vector<Attack*>& CutterAttacks() const { return _cutterAttacks; }
  Weapon::GunBase* NormalGun() const { return _normalGun; }
  Weapon::GunLaser* LaserGun() const { return _laserGun; }

  void Init(float playerMoveSpeed, std::function<void(Enemy::ZombieUnit*)> onCutterAttack);
  void Fire(Enemy::ZombieGroup* zombieGroup);
  void StopFire();

  static void Reflect(Engine::Fields<CarUnit>& f) {
    f.Field("_frontPoint", &CarUnit::_frontPoint);
    f.Field("_cutterAttacks", &CarUnit::_cutterAttacks);
    f.Field("_normalGun", &CarUnit::_normalGun);
    f.Field("_laserGun", &CarUnit::_laserGun);
  }

 private:
  Engine::Transform* _frontPoint = nullptr;  // its world z meets the zombie groups
  std::vector<Attack*> _cutterAttacks;       // may be empty
  Weapon::GunBase* _normalGun = nullptr;
  Weapon::GunLaser* _laserGun = nullptr;
};

}  // namespace Project::Game::Player
