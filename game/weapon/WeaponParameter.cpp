/*
 * Picks the parameter block for a gun type; the pointer refers into the asset and must not outlive
 * it.
 */
#include "game/weapon/WeaponParameter.h"

namespace Project::Game::Weapon {

const ShotParameter* WeaponParameter::GetShotParameter(GunType type) const {
  switch (type) {
    case GunType::Laser:
      return &_laserParameter;
    case GunType::Normal:
      return &_shotParameter;
  }
  return nullptr;
}

}  // namespace Project::Game::Weapon
