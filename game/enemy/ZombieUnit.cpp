/*
 * Moves one zombie as a small state machine and handles its ways of dying. Init ends in Walk,
 * which picks a random heading; Rotate turns the unit there over time, and the end of the turn
 * sets the state to Walk or Chase. UpdateFixed passes each move through CheckPosition, which keeps
 * the unit inside its area, and looks for the player unless already chasing. Gun and blade kills
 * go straight to Destroy, while a ram passes through Death first so that the body can fly; the
 * group collects units in Destroy.
 */
#include "game/enemy/ZombieUnit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "common/CommonDefine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "game/enemy/EnemyEffects.h"
#include "game/enemy/ZombieGroup.h"
#include "game/services/SceneServices.h"

namespace Project::Game::Enemy {

namespace {

constexpr glm::vec3 Up{0, 1, 0};
constexpr float DeathDuration = 0.5f;  // a rammed unit flies this long before it goes

// Gives zero for a vector too short to have a direction, so a unit standing on the player gets no
// NaN.
glm::vec3 NormalizedOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length <= 1e-5f ? glm::vec3(0) : v / length;
}

// Degrees from `from` to `to` about the vertical, positive turning +z towards +x.
float SignedAngleY(const glm::vec3& from, const glm::vec3& to) {
  const float lengths = glm::length(from) * glm::length(to);
  float angle = 0;
  // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp; a zero vector
  // leaves the angle at 0.
  if (lengths >= 1e-15f)
    angle = glm::degrees(std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)));
  // The sign comes from the vertical part of the cross product: from +z to +x it is 1 * 1 - 0 * 0
  // = 1, so +90 degrees.
  return from.z * to.x - from.x * to.z < 0 ? -angle : angle;
}

}  // namespace

glm::vec3 ZombieUnit::PlayerPosition() const {
  return SceneServices::PlayerPosition();
}

void ZombieUnit::Init(ZombieGroup* group, float minX, float maxX, float minZ, float maxZ) {
  Group = group;
  // Must be reset before the Walk call below, which does nothing for a unit still in Death from
  // its last life.
  State = ZombieState::Idle;
  _deathTimer.Dispose();  // a ram's removal must not reach the unit's next life
  // Limits are for the unit's centre: x from -3.55 to 3.55 with radius 0.5 becomes -3.05 to 3.05,
  // keeping the whole body inside.
  const float r = _collider->radius();
  _areaMinX = minX + r;
  _areaMaxX = maxX - r;
  _areaMinZ = minZ + r;
  _areaMaxZ = maxZ - r;
  _rigidbody = gameObject()->GetComponent<Engine::Rigidbody>();
  // A reused unit may have been flung by a ram: it walks without gravity again.
  _rigidbody->SetUseGravity(false);
  _rigidbody->SetVelocity(glm::vec3(0));
  _rigidbody->SetAngularVelocity(glm::vec3(0));
  _collider->SetEnabled(true);
  transform()->SetEulerAngles({0, 360.0f * Engine::Random::value(), 0});
  _model->PlayAnime_Walk(_parameter);
  Walk();
}

void ZombieUnit::UpdateFixed() {
  const float dt = Engine::Time::DeltaTime();
  switch (State) {
    case ZombieState::Idle:
    case ZombieState::Rotation:
      // Not moving, yet still clamped and stopped, so a push from another body does not carry it
      // off.
      CheckPosition(_rigidbody->position());
      break;
    case ZombieState::Walk:
      CheckPosition(_rigidbody->position() + _moveDirection * dt);
      break;
    case ZombieState::Death:
    case ZombieState::Destroy:
      return;
    case ZombieState::Chase:
      break;
  }
  // Tested after the move, so a unit that has just turned back at the edge can still pick the
  // player in the same step.
  if (State != ZombieState::Chase) {
    CheckPlayerPosition();
    return;
  }
  const glm::vec3 p = PlayerPosition();
  const glm::vec3 q = _rigidbody->position();
  CheckPosition(q + NormalizedOrZero(p - q) * _parameter->MoveSpeed() * dt);
  transform()->LookAt(p, Up);
}

void ZombieUnit::CheckPosition(const glm::vec3& position) {
  glm::vec3 clamped = position;
  clamped.x = std::clamp(position.x, _areaMinX, _areaMaxX);
  clamped.z = std::clamp(position.z, _areaMinZ, _areaMaxZ);
  // True only when the clamp changed something; standing exactly on a limit does not count.
  const bool hit = clamped.x != position.x || clamped.z != position.z;
  _rigidbody->MovePosition(clamped);
  _rigidbody->SetVelocity(glm::vec3(0));
  _rigidbody->SetAngularVelocity(glm::vec3(0));
  if (hit && State != ZombieState::Chase) Walk();  // a chaser slides along the edge
}

void ZombieUnit::Walk() {
  if (State == ZombieState::Death) return;
  State = ZombieState::Rotation;
  const float theta = glm::radians(360.0f * Engine::Random::value());
  _moveDirection = glm::vec3(std::sin(theta), 0, std::cos(theta)) * _parameter->MoveSpeed();
  Rotate(false);
}

// Must be called before the state changes: the test on State is what makes a unit that is rammed
// and then hit again count and sound only once.
void ZombieUnit::CountKill() {
  if (State == ZombieState::Death || State == ZombieState::Destroy) return;
  if (Group) ++Group->KilledCount;
  SceneServices::PlaySe(GameSe::ZombieKill, false);
}

// A turn left running would set the state to Walk or Chase at its end and revive a dead unit, so
// the killing methods call this before they set theirs.
void ZombieUnit::KillTurn() {
  if (_tweener) _tweener->Kill();
  _tweener.reset();
}

void ZombieUnit::Rotate(bool isChase) {
  State = ZombieState::Rotation;
  const float alpha = SignedAngleY(transform()->forward(), _moveDirection);
  KillTurn();
  Engine::Rigidbody* body = _rigidbody;
  const glm::quat start = body->rotation();
  // The angle is applied to the starting rotation, not added up step by step. The duration keeps
  // the turning speed constant: 90 degrees at 180 per second takes 0.5 s.
  _tweener =
      Engine::Tweens::Value(0.0f, alpha, std::abs(alpha / _parameter->RotationSpeed()),
                            [body, start](float a) {
                              body->MoveRotation(glm::angleAxis(glm::radians(a), Up) * start);
                            })
          ->SetEase(Engine::Ease::Linear)
          ->SetLink(gameObject())
          ->OnComplete([this, isChase] {
            State = isChase ? ZombieState::Chase : ZombieState::Walk;
            _rigidbody->SetVelocity(glm::vec3(0));
            _rigidbody->SetAngularVelocity(glm::vec3(0));
          });
}

void ZombieUnit::CheckPlayerPosition() {
  const glm::vec3 d = PlayerPosition() - transform()->position();
  // Compares squares to avoid a root: an offset of (3, 0, 4) gives 25, which a chase distance of 5
  // still accepts.
  if (glm::dot(d, d) > _parameter->ChaseSqrDistance()) return;
  State = ZombieState::Rotation;
  _moveDirection = NormalizedOrZero(d) * _parameter->MoveSpeed();
  Rotate(true);
}

void ZombieUnit::Idle() {
  if (State != ZombieState::Death) State = ZombieState::Idle;
}

void ZombieUnit::OnCollisionEnter(const Engine::Collision& collision) {
  if (State == ZombieState::Death) return;
  // Bumping into another enemy gives a new random heading; a chaser also drops its chase until
  // UpdateFixed finds the player in range again.
  if (collision.gameObject()->layer == Common::CommonDefine::LayerIndexEnemy()) Walk();
}

void ZombieUnit::PlayHitEffect(const glm::vec3& position) {
  PlayGunHit(_collider, position);
}

void ZombieUnit::DamageTackle() {
  CountKill();
  KillTurn();
  State = ZombieState::Death;
  _collider->SetEnabled(false);
  const glm::vec3 player = PlayerPosition();
  transform()->LookAt(player, Up);
  // Points away from the player, so the unit is thrown backwards while facing them.
  const glm::vec3 n = NormalizedOrZero(transform()->position() - player);
  const float h = _parameter->GetHitForceXZ();
  const float v = _parameter->GetHitForceY();
  _model->PlayAnime_Die();
  _rigidbody->SetUseGravity(true);  // flung off the road, it falls back under gravity
  _rigidbody->AddForce({n.x * h, v, n.z * h}, Engine::ForceMode::Impulse);
  // Until this fires the unit stays in Death, so the group leaves the flying body alone; Destroy
  // then releases it for collection.
  _deathTimer = Engine::Timers::After(
      DeathDuration,
      [this] {
        gameObject()->SetActive(false);
        State = ZombieState::Destroy;
      },
      gameObject());
  PlayEnemyEffect(Effect::GameEffect::ZombieBlood, transform()->position());
}

void ZombieUnit::DamageGun(int downLevel, const glm::vec3& shotPosition) {
  CountKill();
  KillTurn();
  State = ZombieState::Destroy;
  gameObject()->SetActive(false);
  // Of the three kills, only this one lowers the group's Level, which also redraws the label.
  Group->DownLevel(downLevel);
  PlayHitEffect(shotPosition);
  PlayEnemyEffect(Effect::GameEffect::ZombieBlood, transform()->position());
}

// Shows a hit without killing: no count and no change of Level.
void ZombieUnit::DamageGunFake(const glm::vec3& shotPosition) {
  PlayHitEffect(shotPosition);
  if (State != ZombieState::Death) _model->PlayAnime_Hit();  // a rammed one goes on falling
}

void ZombieUnit::DamageCutter() {
  CountKill();
  KillTurn();
  State = ZombieState::Destroy;
  CutDown(gameObject(), _collider, CutterDamageEffectPositionY);
}

}  // namespace Project::Game::Enemy
