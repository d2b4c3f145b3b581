#pragma once
#include "engine/core/Registry.h"
#include "game/weapon/GunType.h"

namespace Project::Game::Weapon {

// One gun type's shots, edited inside WeaponParameter.
class ShotParameter {
 public:
  int Number() const { return _number; }
  float Speed() const { return _speed; }
  int DownLevel() const { return _downLevel; }

  static void Reflect(Engine::Fields<ShotParameter>& f) {
    f.Field("_number", &ShotParameter::_number);
    f.Field("_speed", &ShotParameter::_speed);
    f.Field("_downLevel", &ShotParameter::_downLevel);
  }

 private:
  int _number = 1;     // real volleys per engagement
  float _speed = 1;    // world units per second
  int _downLevel = 1;  // Level one real hit takes from the group
};

// The guns' tuning: where firing starts and ends before a group, and each type's shots.
class WeaponParameter : public Engine::DataAsset {
 public:
  float FireStartArea() const { return _fireStartArea; }
  float FireEndArea() const { return _fireEndArea; }
  // Null for a type without parameters.
  const ShotParameter* GetShotParameter(GunType type) const;

  static void Reflect(Engine::Fields<WeaponParameter>& f) {
    f.Field("_fireStartArea", &WeaponParameter::_fireStartArea);
    f.Field("_fireEndArea", &WeaponParameter::_fireEndArea);
    f.Field("_shotParameter", &WeaponParameter::_shotParameter);
    f.Field("_laserParameter", &WeaponParameter::_laserParameter);
  }

 private:
  float _fireStartArea = 1;       // distance before a group's start where firing begins
  float _fireEndArea = 1;         // distance before the start by which the real volleys are spent
  ShotParameter _shotParameter;   // Normal
  ShotParameter _laserParameter;  // Laser
};

}  // namespace Project::Game::Weapon
