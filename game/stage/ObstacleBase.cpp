#include "game/stage/ObstacleBase.h"

namespace Project::Game::Stage {

void ObstacleBase::Init() {
  // TODO(game): IsThrough = false.
}

void ObstacleBase::Through() {
  // TODO(game): IsThrough = true; disable _collider.
}

}  // namespace Project::Game::Stage
