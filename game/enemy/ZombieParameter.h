#pragma once
#include "engine/animation/AnimationClip.h"
#include "engine/core/Registry.h"

namespace Project::Game::Enemy {

// Tuning shared by the zombies of a group: distances, spacing, speeds and ram impulses.
class ZombieParameter : public Engine::DataAsset {
 public:
  Engine::AnimationClip* WalkAnimationClip() const { return _walkAnimationClip; }
  float GenerateDistance() const { return _generateDistance; }
  float UpdateDistance() const { return _updateDistance; }
  float GenerateSpace() const { return _generateSpace; }
  float MoveSpeed() const { return _moveSpeed; }
  float RotationSpeed() const { return _rotationSpeed; }
  float ChaseDistance() const { return _chaseDistance; }
  float ChaseSqrDistance();  // computed and cached on first use
  float GetHitForceXZ() const;
  float GetHitForceY() const;
  bool Validate(std::string& error) const;  // the spacing fits the road

  static void Reflect(Engine::Fields<ZombieParameter>& f) {
    f.Field("_walkAnimationClip", &ZombieParameter::_walkAnimationClip);
    f.Field("_generateDistance", &ZombieParameter::_generateDistance);
    f.Field("_updateDistance", &ZombieParameter::_updateDistance);
    f.Field("_generateSpace", &ZombieParameter::_generateSpace);
    f.Field("_moveSpeed", &ZombieParameter::_moveSpeed);
    f.Field("_rotationSpeed", &ZombieParameter::_rotationSpeed);
    f.Field("_chaseDistance", &ZombieParameter::_chaseDistance);
    f.Field("_hitForceXZ", &ZombieParameter::_hitForceXZ);
    f.Field("_hitForceY", &ZombieParameter::_hitForceY);
    f.Field("_hitForceRandom", &ZombieParameter::_hitForceRandom);
  }

 private:
  Engine::AnimationClip* _walkAnimationClip = nullptr;  // played by the crowd renderer
  float _generateDistance = 1;  // a group creates its units within this distance
  float _updateDistance = 1;    // a group starts running within this distance
  float _generateSpace = 1;     // grid spacing of the units
  float _moveSpeed = 1;         // world units per second
  float _rotationSpeed = 1;     // degrees per second
  float _chaseDistance = 1;
  float _chaseSqrDistance = 0;  // 0: not computed yet
  float _hitForceXZ = 1;
  float _hitForceY = 1;
  float _hitForceRandom = 1;  // relative spread of both strengths
};

}  // namespace Project::Game::Enemy
