#include "game/stage/GateBase.h"

namespace Project::Game::Stage {

void GateBase::Init() {
  IsThrough = false;
}

void GateBase::Through(const glm::vec3& /*pos*/) {
  IsThrough = true;
  // A passed gate reacts to no further contact.
  if (_collider) _collider->SetEnabled(false);
}

}  // namespace Project::Game::Stage
