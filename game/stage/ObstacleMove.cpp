#include "game/stage/ObstacleMove.h"

namespace Project::Game::Stage {

void ObstacleMove::Init() {
  // TODO(game): bounds, UpdateRail, _isInit = true.
}

void ObstacleMove::FixedUpdate() {
  // TODO(game): slide _moveObject along x, turning at the bounds (upper bound first).
}

}  // namespace Project::Game::Stage
