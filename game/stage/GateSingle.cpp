#include "game/stage/GateSingle.h"

namespace Project::Game::Stage {

void GateSingle::Init() {
  // TODO(game): GateBase::Init, copy type and value, update the label.
}

void GateSingle::Through(const glm::vec3& pos) {
  // TODO(game): GateBase::Through, then _model->Through().
}

}  // namespace Project::Game::Stage
