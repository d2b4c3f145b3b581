#include "game/scene/ParticleEventReceiver.h"

namespace Project::Game::Effect {

void ParticleEventReceiver::Awake() {
  // TODO(game): scan the particle systems for their longest start lifetime.
}

void ParticleEventReceiver::OnEnable() {
  // TODO(game): invoke onEnd after interval seconds of game time.
}

void ParticleEventReceiver::OnDisable() {
  // TODO(game): dispose the pending delayed call.
}

}  // namespace Project::Game::Effect
