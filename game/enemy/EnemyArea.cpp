#include "game/enemy/EnemyArea.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "framework/text/MathEx.h"
#include "game/scene/GameSceneManager.h"

namespace Project::Game::Enemy {

float EnemyArea::StartPositionZ() const {
  return transform()->position().z;
}

void EnemyArea::Init() {
  IsComplete = false;
  LevelCount = _level;
  EndPositionZ = StopPlayerPositionZ = StartPositionZ();
  UpdateLevelText(true);
}

void EnemyArea::UpdateMain() {
  if (!IsComplete) UpdateTextAngle();
}

bool EnemyArea::HasShownLabel() const {
  return _levelText && _levelText->gameObject()->activeInHierarchy();
}

void EnemyArea::UpdateTextAngle() {
  if (!HasShownLabel()) return;
  auto* controller = GameSceneManager::Instance()->CameraController();
  Engine::Camera* camera = controller ? controller->MainCamera() : nullptr;
  if (!camera) camera = Engine::Camera::main();
  if (!camera) return;
  // Our text meshes read from their -z side: the label looks away from the camera so that its
  // face turns to it, then takes the camera's heading so every label stands square to the view.
  Engine::Transform* label = _levelText->transform();
  Engine::Transform* eye = camera->transform();
  const glm::vec3 p = label->position();
  label->LookAt(p + (p - eye->position()));
  glm::vec3 e = label->eulerAngles();
  e.y = eye->eulerAngles().y;
  label->SetEulerAngles(e);
}

void EnemyArea::UpdateLevelText(bool /*isForceUpdate*/) {
  if (!HasShownLabel()) return;
  _levelText->SetText(MyLib::Utility::MathEx::ValueToIntString(static_cast<float>(LevelCount)));
  UpdateLevelTextFrame();
}

void EnemyArea::UpdateLevelTextFrame() {
  _levelText->ForceMeshUpdate();
  if (!_levelTextFrame) return;
  const float width = _levelText->bounds().size.x + 0.5f;
  _levelTextFrame->size = {width / _levelTextFrame->transform()->localScale().x, 1.0f};
}

void EnemyArea::DownLevel(int value) {
  LevelCount = std::max(LevelCount - value, 1);
  UpdateLevelText(true);
}

}  // namespace Project::Game::Enemy
