#pragma once
#include <glm/glm.hpp>

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Timers.h"
#include "framework/components/LimitTrailRenderer.h"
#include "game/weapon/GunType.h"

namespace Project::Game::Enemy {
class ZombieGroup;
}

namespace Project::Game::Weapon {

// A pooled shot: flies down the road, dips to a fixed height, and on a living zombie
// destroys it (real) or only sparks (fake).
class ShotBase : public Engine::Behaviour {
 public:
  static constexpr float RemoveOffsetPositionZ = 5;  // taken back this far past the group's end
  static constexpr float RemoveDistance = 20;        // and at least this far from its start
  static constexpr float MoveRotationX = 15;         // degrees of descent from the muzzle
  static constexpr float MinPositionY = 0.7f;        // height where it levels out

  float Speed = 0;
  Engine::Transform* Muzzle = nullptr;
  Enemy::ZombieGroup* TargetZombieGroup = nullptr;
  glm::vec3 StartPosition{0};
  glm::vec3 PrevPosition{0};  // world position at the start of the latest step
  bool IsHit = false;         // a hit shot no longer moves or hits

  Engine::TrailRenderer* Trail() const { return _trail; }
  Weapon::GunType GunType() const { return _type; }  // the pool key it goes back under

  virtual void Fire(float speed, Engine::Transform* muzzle, int downLevel,
                    Enemy::ZombieGroup* zombieGroup, bool isFake);
  void FixedUpdate() override;  // flight, then CheckDistance
  void Update() override;       // keeps the trail from reaching behind the muzzle
  void CheckDistance();
  void OnTriggerEnter(Engine::Collider* other) override;

  static void Reflect(Engine::Fields<ShotBase>& f) {
    f.Field("_collider", &ShotBase::_collider);
    f.Field("_trail", &ShotBase::_trail);
    f.Field("_limitTrail", &ShotBase::_limitTrail);
    f.Field("_type", &ShotBase::_type);
  }

 private:
  Engine::Collider* _collider = nullptr;      // trigger, enabled while live
  Engine::TrailRenderer* _trail = nullptr;    // its fade time is also how long a spent shot lingers
  LimitTrailRenderer* _limitTrail = nullptr;  // the laser's streak of a fixed length, instead
  Weapon::GunType _type = Weapon::GunType::Normal;
  int _downLevel = 0;
  bool _isFake = false;
  bool _isMinY = false;  // flying level
  Engine::Subscription _returnTimer;
  std::vector<glm::vec3> _trailPoints;  // scratch for the clipping, kept to avoid allocations
};

}  // namespace Project::Game::Weapon
