#pragma once
// The side-to-side bounce that sliding gates and moving obstacles share.
#include "engine/core/Transform.h"

namespace Project::Game::Stage {

// One step of sliding `target` along world x at `speed` in direction `vecX`, turning exactly
// at the bounds; the upper bound is tested first, so a target placed beyond a bound lands on it.
inline void SlideX(Engine::Transform& target, float speed, float& vecX, float min, float max,
                   float dt) {
  glm::vec3 p = target.position();
  float x = p.x + speed * vecX * dt;
  if (x >= max) {
    x = max;
    vecX = -1;
  } else if (x <= min) {
    x = min;
    vecX = 1;
  }
  p.x = x;
  target.SetPosition(p);
}

}  // namespace Project::Game::Stage
