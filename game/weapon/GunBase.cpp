/*
 * Turns a target group into a timed run of volleys. Init must come first, since it picks the shot
 * parameters and works out the interval; without parameters the gun stays silent. Fire then arms
 * the timer and the count of real volleys, FixedUpdate spends them, and FireSingle launches one
 * pooled shot per muzzle.
 */
#include "game/weapon/GunBase.h"

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/enemy/ZombieGroup.h"
#include "game/services/SceneServices.h"
#include "game/weapon/ShotBase.h"
#include "game/weapon/ShotPool.h"

namespace Project::Game::Weapon {

void GunBase::Init(float playerMoveSpeed) {
  _fireCount = 0;
  _fireTime = 0;
  ShotParameter = _parameter ? _parameter->GetShotParameter(_type) : nullptr;
  if (!ShotParameter) {
    Engine::Log::Error("Gun '{}' has no shot parameters.", gameObject()->name);
    return;
  }
  // Seconds per real volley while the player crosses the firing stretch: areas 30 and 10, 5
  // volleys and speed 8 give 20 / 5 / 8 = 0.5.
  _fireInterval = (_parameter->FireStartArea() - _parameter->FireEndArea()) /
                  static_cast<float>(ShotParameter->Number()) / playerMoveSpeed;
}

void GunBase::Fire(Enemy::ZombieGroup* zombieGroup) {
  _targetZombieGroup = zombieGroup;
  _fireTime = _fireInterval;  // the first volley leaves at the next step
  _fireCount = ShotParameter ? ShotParameter->Number() : 0;
}

void GunBase::StopFire() {
  _targetZombieGroup = nullptr;
}

void GunBase::FixedUpdate() {
  if (!_targetZombieGroup || !ShotParameter) return;
  _fireTime += Engine::Time::DeltaTime();
  if (_fireTime < _fireInterval) return;
  _fireTime -= _fireInterval;  // once: a short interval still gives one volley per step
  // With the real volleys spent, fake ones keep the cadence until the target is cleared or gone.
  if (_fireCount <= 0) {
    FireSingle(true);
  } else {
    --_fireCount;
    FireSingle(false);
  }
}

void GunBase::FireSingle(bool isFake) {
  Weapon::ShotPool* pool = SceneServices::ShotPool();
  SceneServices::PlaySe(GameSe::Shot, false);
  for (Engine::Transform* muzzle : _muzzles) {
    ShotBase* shot = pool->Rental(_type);
    if (!shot) {
      Engine::Log::Error("No shot template for gun '{}'.", gameObject()->name);
      return;
    }
    shot->Fire(ShotParameter->Speed(), muzzle, ShotParameter->DownLevel(), _targetZombieGroup.Get(),
               isFake);
  }
}

}  // namespace Project::Game::Weapon
