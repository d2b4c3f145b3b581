#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Animator;
}

namespace Project::Game::Enemy {

// The boss's looks: switches its animator between "idle", "shout" and "dead" at once.
class BossModel : public Engine::Behaviour {
 public:
  void PlayAnime_Idle();
  void PlayAnime_Shout();
  void PlayAnime_Death();

  // With engine/animation, Reflect lists _animator.

 private:
  Engine::Animator* _animator = nullptr;
};

}  // namespace Project::Game::Enemy
