// The run itself: meeting zombie groups, braking before a stronger one, and the goal.
#include <algorithm>
#include <memory>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/enemy/BossUnit.h"
#include "game/enemy/ZombieGroup.h"
#include "game/player/PlayerManager.h"
#include "game/services/SceneServices.h"
#include "game/stage/EventPoint.h"
#include "game/stage/StageManager.h"

namespace Project::Game::Player {

// With no current group this looks for the next one and opens fire; with one, it ends the
// engagement behind the group or compares Levels from its front edge on. Any State but Run returns
// at once, so braking starts only once.
void PlayerManager::CheckZombieGroup() {
  if (State != PlayerState::Run) return;
  Stage::StageManager* stage = SceneServices::Stage();
  const float frontZ = _model->FrontPoint()->position().z;

  if (!_zombieGroup) {
    Enemy::ZombieGroup* next = stage ? stage->NextZombieGroup(frontZ) : nullptr;
    if (!next) return;
    const float fireStartArea = _weaponParameter ? _weaponParameter->FireStartArea() : 0.0f;
    // Fire opens ahead of the group: with StartPositionZ 50 and FireStartArea 12, from front z =
    // 38.
    if (frontZ >= next->StartPositionZ() - fireStartArea) {
      // Taken as current even while evolving, when the body ignores the fire command.
      _zombieGroup = next;
      _model->Fire(next);
    }
    return;
  }
  if (transform()->position().z > _zombieGroup->EndPositionZ) {
    _model->StopFire();
    _zombieGroup = nullptr;
    return;
  }
  if (frontZ < _zombieGroup->StartPositionZ()) return;
  // A tie passes. The test repeats on each step inside the group, so losing Levels there can still
  // start the braking.
  if (Level >= _zombieGroup->LevelCount) return;

  // The group wins: brake to its middle, keep firing meanwhile, then fail.
  State = PlayerState::SlowDown;
  const float stopZ = _zombieGroup->StopPlayerPositionZ;
  // Braking time grows with distance: 6 units at 0.2 s each take 1.2 s. A front already past stopZ
  // would give a negative time, hence the 0.
  const float duration = std::max(0.0f, (stopZ - frontZ) * _playerParameter->SlowDownDuration());
  Engine::Tweens::MoveZ(transform(), stopZ, duration)
      ->SetEase(Engine::Ease::OutSine)
      ->SetUpdate(Engine::TweenUpdate::Fixed)
      ->SetLink(gameObject())
      ->OnComplete([this] {
        // Set before the callback, so steering, ramming and blade kills are already off when the
        // result is reported.
        State = PlayerState::Stop;
        _model->StopFire();
        if (_onGameOver) _onGameOver(false);
      });
}

bool PlayerManager::CheckGoal() {
  // Once braking has begun the goal no longer counts, and a goal already reached is not reported
  // twice.
  if (State != PlayerState::Idle && State != PlayerState::Run) return false;
  Stage::EventPointGoal* goal = SceneServices::Stage()->GoalPoint;
  if (!goal || transform()->position().z < goal->transform()->position().z) return false;
  Goal(goal);
  return true;
}

void PlayerManager::Goal(Stage::EventPointGoal* /*goalPoint*/) {
  State = PlayerState::Goal;
  Engine::Transform* target = SceneServices::CameraTarget();
  struct Coast {
    float speed = 0;
    bool follow = false;
  };
  // Both tweens below outlive this call, so they share ownership of the flag that hands the camera
  // target from one to the other.
  auto coast = std::make_shared<Coast>();
  coast->speed = _playerParameter->MoveSpeed();
  const float camStartX = target ? target->position().x : 0.0f;
  // A boss at the road's end is framed: the camera slides onto it and draws back.
  const Enemy::BossUnit* boss = nullptr;
  // With several living bosses, the last one found is framed.
  for (const Enemy::BossUnit* b : Engine::FindObjectsOfType<Enemy::BossUnit>())
    if (!b->IsDeath()) boss = b;
  const float camEndX = boss ? boss->transform()->position().x : transform()->position().x;
  const float pullBack = boss ? GoalBossPullBack : 0.0f;

  Engine::Tweens::Value(coast->speed, 0.0f, _playerParameter->GoalStopDuration(),
                        [this, coast, target, camEndX, pullBack](float v) {
                          coast->speed = v;
                          glm::vec3 p = transform()->position();
                          p.z += v * Engine::Time::DeltaTime();
                          transform()->SetPosition(p);
                          // Until the slide below has ended, that tween alone places the target;
                          // writing it here too would jump x straight to camEndX.
                          if (coast->follow && target)
                            target->SetPosition({camEndX, p.y, p.z - pullBack});
                        })
      ->SetEase(Engine::Ease::OutSine)
      ->SetUpdate(Engine::TweenUpdate::Fixed)
      ->SetLink(gameObject());

  Engine::Tweens::Value(0.0f, 1.0f, GoalCameraMoveDuration,
                        [this, target, camStartX, camEndX, pullBack](float t) {
                          if (!target) return;
                          const glm::vec3 p = transform()->position();
                          const float k = std::clamp(t, 0.0f, 1.0f);
                          const float x = camStartX + k * (camEndX - camStartX);
                          // z is taken from the moving vehicle, so slide and coast add up: at k =
                          // 0.5 with pullBack 9, the target is 4.5 behind it.
                          target->SetPosition({x, p.y, p.z - k * pullBack});
                        })
      ->SetEase(Engine::Ease::OutSine)
      ->SetUpdate(Engine::TweenUpdate::Fixed)
      ->SetLink(gameObject())
      ->OnComplete([coast] { coast->follow = true; });

  // The result opens while the vehicle is still coasting.
  if (_onGameOver) _onGameOver(true);
}

}  // namespace Project::Game::Player
