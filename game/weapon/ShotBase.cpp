/*
 * Runs one rented shot from the muzzle back to the pool. Fire resets what the previous flight left
 * behind, FixedUpdate moves the shot down and then level, and it goes back either through
 * CheckDistance, once far enough along z, or through the timer that OnTriggerEnter starts after a
 * hit. IsHit keeps the two ways apart: once set, movement, distance check and further hits stop.
 */
#include "game/weapon/ShotBase.h"

#include <algorithm>
#include <cmath>

#include "common/CommonDefine.h"
#include "engine/core/Time.h"
#include "game/enemy/ZombieGroup.h"
#include "game/enemy/ZombieUnit.h"
#include "game/services/SceneServices.h"
#include "game/weapon/ShotPool.h"

namespace Project::Game::Weapon {

namespace {

// Forward turned MoveRotationX degrees downwards about x.
glm::vec3 DescentDirection() {
  // Unit length, so a step covers its full distance along the slope: 15 degrees gives about (0,
  // -0.26, 0.97).
  const float r = glm::radians(ShotBase::MoveRotationX);
  return {0.0f, -std::sin(r), std::cos(r)};
}

}  // namespace

void ShotBase::Fire(float speed, Engine::Transform* muzzle, int downLevel,
                    Enemy::ZombieGroup* zombieGroup, bool isFake) {
  IsHit = false;
  Speed = speed;
  Muzzle = muzzle;
  TargetZombieGroup = zombieGroup;
  _downLevel = downLevel;
  _isFake = isFake;
  _isMinY = false;
  StartPosition = muzzle->position();
  transform()->SetPosition(StartPosition);
  PrevPosition = StartPosition;
  if (_collider) _collider->SetEnabled(true);
  // Cleared after the move to the muzzle, or the trail could span the jump from the shot's last
  // place.
  if (_trail) _trail->Clear();
}

void ShotBase::FixedUpdate() {
  if (IsHit) return;
  Engine::Transform* t = transform();
  glm::vec3 p = t->position();
  PrevPosition = p;
  // A shot that starts at or below the minimum height flies level at once, at its own height.
  if (p.y <= MinPositionY) _isMinY = true;
  const float step = Speed * Engine::Time::DeltaTime();
  if (_isMinY) {
    p += glm::vec3(0, 0, 1) * step;
  } else {
    p += DescentDirection() * step;
    if (p.y <= MinPositionY) {
      p.y = MinPositionY;
      _isMinY = true;
    }
  }
  t->SetPosition(p);
  CheckDistance();
}

void ShotBase::CheckDistance() {
  // The farther limit wins: start z 100 and group end 130 give max(135, 120) = 135.
  float removeZ = StartPosition.z + RemoveDistance;
  if (TargetZombieGroup)
    removeZ = std::max(TargetZombieGroup->EndPositionZ + RemoveOffsetPositionZ, removeZ);
  if (transform()->position().z >= removeZ) SceneServices::ShotPool()->Return(this);
}

void ShotBase::Update() {
  if (!_trail || !Muzzle || _trail->positionCount() == 0) return;
  _trail->GetPositions(_trailPoints);
  const float muzzleZ = Muzzle->position().z;
  bool changed = false;
  for (glm::vec3& point : _trailPoints) {
    if (point.z < muzzleZ) {
      point.z = muzzleZ;
      changed = true;
    }
  }
  if (changed) _trail->SetPositions(_trailPoints);
}

void ShotBase::OnTriggerEnter(Engine::Collider* other) {
  if (IsHit) return;
  Engine::GameObject* go = other->gameObject();
  if (go->layer != Common::CommonDefine::LayerIndexEnemy()) return;
  auto* zombie = go->GetComponent<Enemy::ZombieUnit>();
  if (!zombie || zombie->IsDeath()) return;  // the boss carries no ZombieUnit
  if (_isFake)
    zombie->DamageGunFake(PrevPosition);
  else
    zombie->DamageGun(_downLevel, PrevPosition);
  IsHit = true;
  if (_collider) _collider->SetEnabled(false);
  // The streak fades out where it struck before the shot goes back.
  const float linger = _trail ? _trail->time : _limitTrail ? _limitTrail->time : 0.0f;
  _returnTimer = Engine::Timers::After(
      linger, [this] { SceneServices::ShotPool()->Return(this); }, gameObject());
}

}  // namespace Project::Game::Weapon
