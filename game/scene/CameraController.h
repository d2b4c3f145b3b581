#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"

namespace Project::Game {

// Gives the game its main camera and the point the virtual camera follows.
class CameraController : public Engine::Behaviour {
 public:
  Engine::Camera* MainCamera() const { return _mainCamera; }
  // The follow point; the player controller moves it every physics step.
  Engine::Transform* Target() const { return _target; }

  glm::vec3 GetTargetPosition() const;
  void SetTargetPosition(const glm::vec3& position);
  glm::quat GetTargetRotation() const;
  void SetTargetRotation(const glm::quat& rotation);
  void SetDefaultCamera();

  static void Reflect(Engine::Fields<CameraController>& f) {
    f.Field("_mainCamera", &CameraController::_mainCamera);
    f.Field("_target", &CameraController::_target);
    f.Field("_vcamDefault", &CameraController::_vcamDefault);
  }

 private:
  Engine::Camera* _mainCamera = nullptr;
  Engine::Transform* _target = nullptr;
  Engine::GameObject* _vcamDefault = nullptr;  // the default virtual camera
};

}  // namespace Project::Game
