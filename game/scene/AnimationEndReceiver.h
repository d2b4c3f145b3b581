#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {
class Animator;
}

namespace Project::Game::Effect {

// Signals the end of an animated effect when its current state has played through.
class AnimationEndReceiver : public Engine::Behaviour {
 public:
  Engine::Event<> OnEnd;

  void Update() override;

  // With engine/animation, Reflect lists _animator.

 private:
  Engine::Animator* _animator = nullptr;  // looked up on the object on first use when not set
};

}  // namespace Project::Game::Effect
