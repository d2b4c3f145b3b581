/*
 * Drives the boss through idling, being shot and dying. Gunfire lowers the Level but leaves the
 * boss alive; a tackle moves it to Death and, after a short delay, to Destroy, while a cutter goes
 * to Destroy directly. Idle and Shout do nothing once it is dead.
 */
#include "game/enemy/BossUnit.h"

#include <algorithm>

#include "game/enemy/EnemyEffects.h"

namespace Project::Game::Enemy {

namespace {
constexpr float DeathDuration = 0.5f;  // a rammed boss stays this long before it goes
}

void BossUnit::Init() {
  EnemyArea::Init();
  // Needed before Idle(), which returns early if State is still Death or Destroy from an earlier
  // attempt.
  State = BossState::Idle;
  transform()->SetEulerAngles({0, 180, 0});  // faces the approaching player
  Idle();
}

void BossUnit::Idle() {
  if (IsDeath()) return;
  State = BossState::Idle;
  _model->PlayAnime_Idle();
}

void BossUnit::Shout() {
  if (!IsDeath()) _model->PlayAnime_Shout();
}

void BossUnit::PlayHitEffect(const glm::vec3& position) {
  PlayGunHit(_collider, position);
}

void BossUnit::DamageTackle() {
  State = BossState::Death;
  _collider->SetEnabled(false);
  _model->PlayAnime_Death();
  PlayEnemyEffect(Effect::GameEffect::ZombieBlood, transform()->position());
  _deathTimer = Engine::Timers::After(
      DeathDuration,
      [this] {
        gameObject()->SetActive(false);
        State = BossState::Destroy;
      },
      gameObject());
}

void BossUnit::DamageGun(int downLevel, const glm::vec3& shotPosition) {
  // Level 5 hit for 8 would be -3 and is held at 1.
  LevelCount = std::max(LevelCount - downLevel, 1);
  UpdateLevelText(true);
  PlayHitEffect(shotPosition);
  PlayEnemyEffect(Effect::GameEffect::ZombieBlood, transform()->position());
}

void BossUnit::DamageGunFake(const glm::vec3& shotPosition) {
  PlayHitEffect(shotPosition);
}

void BossUnit::DamageCutter() {
  State = BossState::Destroy;
  CutDown(gameObject(), _collider, CutterDamageEffectPositionY);
}

}  // namespace Project::Game::Enemy
