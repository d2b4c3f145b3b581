#include "game/stage/GateDouble.h"

namespace Project::Game::Stage {

void GateDouble::Init() {
  // TODO(game): GateBase::Init, then UpdateText.
}

void GateDouble::Through(const glm::vec3& pos) {
  // TODO(game): GateBase::Through, then take the half chosen by the sign of pos.x.
}

}  // namespace Project::Game::Stage
