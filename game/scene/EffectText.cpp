#include "game/scene/EffectText.h"

#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "game/scene/GameSceneManager.h"

namespace Project::Game::Effect {

Engine::Camera* EffectText::MainCamera() {
  if (!GameSceneManager::ExistsInstance()) return nullptr;
  ::Project::Game::CameraController* controller = GameSceneManager::Instance()->CameraController();
  return controller ? controller->MainCamera() : nullptr;
}

void EffectText::Awake() {
  _texts = gameObject()->GetComponentsInChildren<Engine::TextMesh>(true);
}

void EffectText::Update() {
  Engine::Camera* camera = MainCamera();
  if (!camera) return;
  const glm::vec3 eye = camera->transform()->position();
  for (Engine::TextMesh* text : _texts) text->transform()->LookAt(eye);
}

}  // namespace Project::Game::Effect
