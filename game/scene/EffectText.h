#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class Camera;
class TextMesh;
}  // namespace Engine

namespace Project::Game::Effect {

// Keeps an effect's texts turned towards the main camera.
class EffectText : public Engine::Behaviour {
 public:
  void Awake() override;   // fills _texts from the object and its descendants
  void Update() override;  // faces the camera

 protected:
  // The main camera of the running game scene, or null outside one.
  static Engine::Camera* MainCamera();
  std::vector<Engine::TextMesh*> _texts;
};

}  // namespace Project::Game::Effect
