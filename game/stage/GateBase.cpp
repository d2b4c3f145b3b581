#include "game/stage/GateBase.h"

namespace Project::Game::Stage {

void GateBase::Init() {
  // TODO(game): IsThrough = false.
}

void GateBase::Through(const glm::vec3& pos) {
  // TODO(game): IsThrough = true; disable the trigger.
}

}  // namespace Project::Game::Stage
