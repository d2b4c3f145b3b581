#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace Project::Game::Effect {

// Signals the end of an animated effect when its current state has played through.
class AnimationEndReceiver : public Engine::Behaviour {
 public:
  Engine::Event<> OnEnd;

  void Update() override;

  static void Reflect(Engine::Fields<AnimationEndReceiver>& f) {
    f.Field("_animator", &AnimationEndReceiver::_animator);
  }

 private:
  Engine::Animator* _animator = nullptr;  // looked up on the object on first use when not set
};

}  // namespace Project::Game::Effect
