/*
 * Holds an enemy area's running Level and keeps its label and frame in step with it. Init must run
 * first: it copies the starting Level, puts the end and stop positions at the area's own z and
 * remembers the frame's resting colour for later flashes. UpdateMain then turns the label to the
 * camera, while DownLevel lowers the Level, redraws the text and flashes the frame.
 */
#include "game/enemy/EnemyArea.h"

#include <algorithm>

#include "common/CommonDefine.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "framework/text/MathEx.h"
#include "game/services/SceneServices.h"

namespace Project::Game::Enemy {

float EnemyArea::StartPositionZ() const {
  return transform()->position().z;
}

void EnemyArea::Init() {
  IsComplete = false;
  LevelCount = _level;
  EndPositionZ = StopPlayerPositionZ = StartPositionZ();
  if (_levelTextFrame) _frameColor = _levelTextFrame->color;
  // A virtual call: a derived area's own version runs here, before the rest of that class's Init.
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
  Engine::Camera* camera = SceneServices::MainCamera();
  if (!camera) camera = Engine::Camera::main();
  if (!camera) return;
  Engine::FaceViewer(_levelText->transform(), camera->transform());
}

void EnemyArea::UpdateLevelText(bool /*isForceUpdate*/) {
  if (!HasShownLabel()) return;
  _levelText->SetText(MyLib::Utility::MathEx::ValueToIntString(static_cast<float>(LevelCount)));
  UpdateLevelTextFrame();
}

void EnemyArea::UpdateLevelTextFrame() {
  // The bounds read below must belong to the text just set.
  _levelText->ForceMeshUpdate();
  if (!_levelTextFrame) return;
  // Both ways round the text: a fixed height left the boss's larger label sticking out.
  const glm::vec3 text = _levelText->bounds().size;
  const glm::vec3 scale = _levelTextFrame->transform()->localScale();
  // The object's scale is divided out: text 1.5 wide at scale 0.5 gives 2 / 0.5 = 4, which shows
  // as 2.
  _levelTextFrame->size = {(text.x + 0.5f) / scale.x, (text.y + 0.1f) / scale.y};
}

void EnemyArea::DownLevel(int value) {
  // Level 10 hit for 3 leaves 7; Level 2 hit for 5 leaves 1, not -3.
  LevelCount = std::max(LevelCount - value, 1);
  UpdateLevelText(true);
  FlashLabelFrame();
}

// The frame lights up at once and settles back to its colour, so each hit shows.
void EnemyArea::FlashLabelFrame() {
  if (!_labelFlash || !HasShownLabel()) return;
  _labelFlash->ChangeColor(HitFlashColor);
  _labelFlash->ChangeColorFade(_frameColor, HitFlashSeconds);
}

bool EnemyArea::Validate(std::string& error) const {
  return Engine::CheckRange("_enemyType", _enemyType, EnemyType::ZombieGroup, EnemyType::Boss,
                            error) &&
         Engine::CheckRange("_level", _level, 1, Common::CommonDefine::MaxLevel, error);
}

}  // namespace Project::Game::Enemy
