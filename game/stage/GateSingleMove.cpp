#include "game/stage/GateSingleMove.h"

namespace Project::Game::Stage {

void GateSingleMove::Init() {
  // TODO(game): GateSingle::Init, then start sliding within the range.
}

void GateSingleMove::Through(const glm::vec3& pos) {
  // TODO(game): GateSingle::Through, then stop.
}

void GateSingleMove::FixedUpdate() {
  // TODO(game): slide along x, turning at the bounds (upper bound first).
}

}  // namespace Project::Game::Stage
