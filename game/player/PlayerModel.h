#pragma once
#include <functional>
#include <vector>

#include "engine/animation/AnimationTargets.h"
#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/tween/Timers.h"
#include "game/player/CarUnit.h"
#include "game/player/PlayerParameter.h"

namespace Project::Game::Player {

// The vehicle body: shows one CarUnit per evolution index, swaps them in a short evolution
// sequence, forwards fire commands and shakes on obstacles.
class PlayerModel : public Engine::Behaviour, public Engine::IAnimatorListener {
 public:
  int EvolutionIndex = 0;
  int MaxEvolutionLevel = 0;  // last evolution threshold, 0 without thresholds

  Engine::Transform* FrontPoint() const;

  void Init(PlayerParameter* parameter, std::function<void(Enemy::ZombieUnit*)> onCutterAttack);
  void PlayAnime_Idle();
  void PlayAnime_Evolution();
  bool Evolution(int index);  // true if a sequence started
  bool IsEvolution() const { return _isEvolution; }
  void UpdateEvolutionBody();
  // The group stays the body's target until StopFire: a form shown later fires at it too,
  // once its evolution has ended (fire is held while evolving).
  void Fire(Enemy::ZombieGroup* zombieGroup);
  void StopFire();
  void DamageShake();
  // "SwapBody", the evolution clip's flash frame, shows the new form.
  bool OnAnimationEvent(const Engine::ClipEvent& e) override;

  static void Reflect(Engine::Fields<PlayerModel>& f) {
    f.Field("_animator", &PlayerModel::_animator);
    f.Field("_carUnits", &PlayerModel::_carUnits);
  }

 private:
  Engine::Animator* _animator = nullptr;  // states "Idle" and "Evolution"
  std::vector<CarUnit*> _carUnits;        // one per evolution index
  PlayerParameter* _parameter = nullptr;  // given by Init
  bool _isEvolution = false;              // true for 0.3 s after an evolution starts
  CarUnit* _car = nullptr;                // the unit shown
  // The engagement's group, null between groups.
  Engine::WeakRef<Enemy::ZombieGroup> _target;
  std::function<void(Enemy::ZombieUnit*)> _onCutterAttack;
  bool _swapPending = false;          // the evolution clip has not yet shown the new form
  Engine::Subscription _disposable2;  // ends the evolution 0.3 s in
};

}  // namespace Project::Game::Player
