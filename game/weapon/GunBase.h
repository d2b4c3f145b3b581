#pragma once
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/weapon/GunType.h"
#include "game/weapon/WeaponParameter.h"

namespace Project::Game::Enemy {
class ZombieGroup;
}

namespace Project::Game::Weapon {

// A gun of a car unit: fires volleys at a steady cadence while it has a target group.
class GunBase : public Engine::Behaviour {
 public:
  const Weapon::ShotParameter* ShotParameter = nullptr;  // chosen by Init

  void Init(float playerMoveSpeed);
  void Fire(Enemy::ZombieGroup* zombieGroup);
  void StopFire();
  void FixedUpdate() override;  // at most one volley per step
  void FireSingle(bool isFake);

  template <class T>
  static void Reflect(Engine::Fields<T>& f) {
    f.template Field<WeaponParameter*>("_parameter", &GunBase::_parameter);
    f.template Field<GunType>("_type", &GunBase::_type);
    f.template Field<std::vector<Engine::Transform*>>("_muzzles", &GunBase::_muzzles);
  }

 private:
  WeaponParameter* _parameter = nullptr;
  GunType _type = GunType::Normal;
  std::vector<Engine::Transform*> _muzzles;  // one shot per muzzle per volley, in order
  float _fireInterval = 0;                   // seconds between volleys
  int _fireCount = 0;                        // real volleys left in this engagement
  float _fireTime = 0;                       // seconds towards the next volley
  Engine::WeakRef<Enemy::ZombieGroup> _targetZombieGroup;  // null: silent; a gone group stops it
};

}  // namespace Project::Game::Weapon
