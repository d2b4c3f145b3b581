/*
 * Waits until the current state on layer 0 reaches normalized time 1, then hides the object before
 * telling OnEnd's listeners.
 */
#include "game/scene/AnimationEndReceiver.h"

#include "engine/animation/Animator.h"

namespace Project::Game::Effect {

void AnimationEndReceiver::Update() {
  if (!_animator) _animator = gameObject()->GetComponent<Engine::Animator>();
  if (!_animator) return;
  if (_animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f) return;
  gameObject()->SetActive(false);
  OnEnd.Invoke();
}

}  // namespace Project::Game::Effect
