#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"

namespace Project::Game::Enemy {

// The boss's looks: switches its animator between "idle", "shout" and "dead" at once.
class BossModel : public Engine::Behaviour {
 public:
  void PlayAnime_Idle();
  void PlayAnime_Shout();
  void PlayAnime_Death();

  static void Reflect(Engine::Fields<BossModel>& f) { f.Field("_animator", &BossModel::_animator); }

 private:
  Engine::Animator* _animator = nullptr;
};

}  // namespace Project::Game::Enemy
