/*
 * Derives the values that need more than a plain read: the squared chase distance, the randomised
 * ram strengths and the spacing check.
 */
#include "game/enemy/ZombieParameter.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "game/enemy/EnemyArea.h"

namespace Project::Game::Enemy {

namespace {

// A strength of 10 with a relative spread of 0.2 gives a value between 8 and 12, drawn anew on
// each call.
float Spread(float x, float r) {
  return Engine::Random::Range(x - x * r, x + x * r);
}

}  // namespace

float ZombieParameter::ChaseSqrDistance() {
  // Once a nonzero square is cached, later changes to _chaseDistance have no effect.
  if (_chaseSqrDistance == 0) _chaseSqrDistance = _chaseDistance * _chaseDistance;
  return _chaseSqrDistance;
}

float ZombieParameter::GetHitForceXZ() const {
  return Spread(_hitForceXZ, _hitForceRandom);
}

float ZombieParameter::GetHitForceY() const {
  return Spread(_hitForceY, _hitForceRandom);
}

bool ZombieParameter::Validate(std::string& error) const {
  // At least one column must fit across the road, and the grid needs a spacing.
  if (_generateSpace > 0 && _generateSpace <= EnemyArea::AreaWidth) return true;
  error = fmt::format("field '_generateSpace': {} must be above 0 and at most the road width {}",
                      _generateSpace, EnemyArea::AreaWidth);
  return false;
}

}  // namespace Project::Game::Enemy
