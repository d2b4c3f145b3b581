/*
 * Rental takes the template and the pool key from the gun type asked for, while Return takes the
 * key from the shot itself, so a template's own type has to match the slot it fills.
 */
#include "game/weapon/ShotPool.h"

#include "game/weapon/ShotBase.h"

namespace Project::Game::Weapon {

ShotBase* ShotPool::Rental(GunType type) {
  Engine::Prefab* templateObject = nullptr;
  switch (type) {
    case GunType::Laser:
      templateObject = _laserObject;
      break;
    case GunType::Normal:
      templateObject = _shotObject;
      break;
  }
  if (!templateObject || !_pool) return nullptr;
  Engine::GameObject* go = _pool->Rental(templateObject, static_cast<int>(type), transform());
  return go ? go->GetComponent<ShotBase>() : nullptr;
}

void ShotPool::Return(ShotBase* shot) {
  _pool->Return(shot->gameObject(), static_cast<int>(shot->GunType()));
}

}  // namespace Project::Game::Weapon
