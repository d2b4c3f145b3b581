/*
 * Passes reads and writes of the follow point straight to _target, which must be set before those
 * calls; the default virtual camera is optional and skipped when null.
 */
#include "game/scene/CameraController.h"

#include "engine/core/Transform.h"

namespace Project::Game {

glm::vec3 CameraController::GetTargetPosition() const {
  return _target->position();
}

void CameraController::SetTargetPosition(const glm::vec3& position) {
  _target->SetPosition(position);
}

glm::quat CameraController::GetTargetRotation() const {
  return _target->rotation();
}

void CameraController::SetTargetRotation(const glm::quat& rotation) {
  _target->SetRotation(rotation);
}

void CameraController::SetDefaultCamera() {
  if (_vcamDefault) _vcamDefault->SetActive(true);
}

}  // namespace Project::Game
