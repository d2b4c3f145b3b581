#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/tween/Timers.h"
#include "game/enemy/BossModel.h"
#include "game/enemy/EnemyArea.h"

namespace Project::Game::Enemy {

enum class BossState : int32_t { Idle = 0, Death = 1, Destroy = 2 };

// An enemy area holding one large enemy under its Level label; it faces the player and idles.
class BossUnit : public EnemyArea {
 public:
  static constexpr float CutterDamageEffectPositionY = 0.7f;  // height of a blade hit's spark

  BossState State = BossState::Idle;

  bool IsDeath() const { return State == BossState::Death || State == BossState::Destroy; }

  void Init() override;
  void UpdateFixed() override {}
  void Idle();
  // Looks only: the roar and its vibration come from the "shout" clip's events.
  void Shout();
  // Seconds into the shout at which the roar sounds (the shout clip's sound event).
  static constexpr float RoarDelay = 0.1f;
  void PlayHitEffect(const glm::vec3& position);
  void DamageTackle();
  void DamageGun(int downLevel, const glm::vec3& shotPosition);
  void DamageGunFake(const glm::vec3& shotPosition);
  void DamageCutter();

  static void Reflect(Engine::Fields<BossUnit>& f) {
    EnemyArea::Reflect(f);
    f.Field("_model", &BossUnit::_model);
    f.Field("_collider", &BossUnit::_collider);
  }

 private:
  BossModel* _model = nullptr;
  Engine::BoxCollider* _collider = nullptr;  // places hit sparks; disabled on death
  Engine::Subscription _deathTimer;
};

}  // namespace Project::Game::Enemy
