/*
 * Init turns the serialized centre, length and start side into a direction and two world x bounds,
 * and FixedUpdate passes these to SlideX, which moves the part and flips the stored direction at a
 * bound.
 */
#include "game/stage/ObstacleMove.h"

#include "engine/core/Time.h"
#include "framework/util/TransformExtensions.h"
#include "game/stage/SlideRange.h"

namespace Project::Game::Stage {

void ObstacleMove::Init() {
  ObstacleBase::Init();
  _vecX = static_cast<float>(static_cast<int32_t>(_startMove));
  // Centre 1 and length 4 give bounds -1 and 3.
  _moveAreaMin = _moveCenter - _moveLength * 0.5f;
  _moveAreaMax = _moveCenter + _moveLength * 0.5f;
  UpdateRail();
  _isInit = true;
}

void ObstacleMove::UpdateRail() {
  if (!_rail) return;
  TransformExtensions::SetPositionX(_rail, _moveCenter);
  TransformExtensions::SetLocalScaleX(_rail, _moveLength * RailLocalScaleX);
}

void ObstacleMove::FixedUpdate() {
  // Unlike a sliding gate, a moving obstacle keeps going once passed.
  if (!_isInit || !_moveObject) return;
  SlideX(*_moveObject, _moveSpeed, _vecX, _moveAreaMin, _moveAreaMax, Engine::Time::DeltaTime());
}

}  // namespace Project::Game::Stage
