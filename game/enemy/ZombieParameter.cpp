#include "game/enemy/ZombieParameter.h"

#include "engine/core/Random.h"

namespace Project::Game::Enemy {

namespace {

float Spread(float x, float r) {
  return Engine::Random::Range(x - x * r, x + x * r);
}

}  // namespace

float ZombieParameter::ChaseSqrDistance() {
  if (_chaseSqrDistance == 0) _chaseSqrDistance = _chaseDistance * _chaseDistance;
  return _chaseSqrDistance;
}

float ZombieParameter::GetHitForceXZ() const {
  return Spread(_hitForceXZ, _hitForceRandom);
}

float ZombieParameter::GetHitForceY() const {
  return Spread(_hitForceY, _hitForceRandom);
}

}  // namespace Project::Game::Enemy
