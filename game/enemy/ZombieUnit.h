#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Timers.h"
#include "engine/tween/Tween.h"
#include "game/enemy/ZombieModel.h"
#include "game/enemy/ZombieParameter.h"

namespace Project::Game::Enemy {

class ZombieGroup;

enum class ZombieState : int32_t {
  Idle = 0,
  Walk = 1,
  Chase = 2,
  Rotation = 3,
  Death = 4,
  Destroy = 5
};

// One pooled zombie: wanders in its group's rectangle, chases the player when near, and dies
// rammed, shot or cut.
class ZombieUnit : public Engine::Behaviour {
 public:
  static constexpr float CutterDamageEffectPositionY = 0.7f;  // height of a blade kill's spark

  ZombieState State = ZombieState::Idle;
  ZombieGroup* Group = nullptr;

  bool IsDeath() const { return State == ZombieState::Death || State == ZombieState::Destroy; }

  void Init(ZombieGroup* group, float minX, float maxX, float minZ, float maxZ);
  void UpdateFixed();
  void CheckPosition(const glm::vec3& position);
  void Walk();
  void Rotate(bool isChase);
  void CheckPlayerPosition();
  void Idle();
  void OnCollisionEnter(const Engine::Collision& collision) override;  // bumps other enemies
  void PlayHitEffect(const glm::vec3& position);
  void DamageTackle();
  void DamageGun(int downLevel, const glm::vec3& shotPosition);
  void DamageGunFake(const glm::vec3& shotPosition);
  void DamageCutter();

  static void Reflect(Engine::Fields<ZombieUnit>& f) {
    f.Field("_parameter", &ZombieUnit::_parameter);
    f.Field("_model", &ZombieUnit::_model);
    f.Field("_collider", &ZombieUnit::_collider);
  }

 private:
  ZombieParameter* _parameter = nullptr;
  ZombieModel* _model = nullptr;
  Engine::CapsuleCollider* _collider = nullptr;  // its radius insets the bounds
  Engine::Rigidbody* _rigidbody = nullptr;       // looked up at Init; all movement goes through it
  float _areaMinX = 0;
  float _areaMaxX = 0;
  float _areaMinZ = 0;
  float _areaMaxZ = 0;
  glm::vec3 _moveDirection{0};  // walking velocity, and the heading a turn aims at
  Engine::TweenPtr _tweener;    // the running turn
  Engine::Subscription _deathTimer;

  void KillTurn();
  void CountKill();  // once per unit, before its state says it is down
  glm::vec3 PlayerPosition() const;
};

}  // namespace Project::Game::Enemy
