/*
 * Collects the text meshes once in Awake and turns them to the camera on each Update. Texts added
 * below the object later are not picked up.
 */
#include "game/scene/EffectText.h"

#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "game/scene/GameSceneManager.h"

namespace Project::Game::Effect {

Engine::Camera* EffectText::MainCamera() {
  // Asks whether the manager exists before fetching it, so an effect outside a game scene just
  // stays unturned.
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
  for (Engine::TextMesh* text : _texts) Engine::FaceViewer(text->transform(), camera->transform());
}

}  // namespace Project::Game::Effect
