#include "game/stage/ObstacleBase.h"

namespace Project::Game::Stage {

void ObstacleBase::Init() {
  IsThrough = false;
}

void ObstacleBase::Through() {
  IsThrough = true;
  // A passed obstacle reacts to no further contact.
  if (_collider) _collider->SetEnabled(false);
}

}  // namespace Project::Game::Stage
