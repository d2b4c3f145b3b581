#include "game/scene/ParticleEventReceiver.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"

namespace Project::Game::Effect {

void ParticleEventReceiver::Awake() {
  for (auto* particles : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
    interval = std::max(interval, particles->startLifetime.MaxValueWithoutMultiplier());
}

void ParticleEventReceiver::OnEnable() {
  _delayedCall = Engine::Timers::After(
      interval, [this] { onEnd.Invoke(); }, gameObject());
}

void ParticleEventReceiver::OnDisable() {
  _delayedCall.Dispose();
}

}  // namespace Project::Game::Effect
