#include "game/scene/ParticleEventReceiver.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"

namespace Project::Game::Effect {

void ParticleEventReceiver::Awake() {
  for (auto* system : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
    interval = std::max(interval, system->startLifetime.MaxValueWithoutMultiplier());
}

void ParticleEventReceiver::OnEnable() {
  // Game time, so a paused game keeps its effects until it runs again.
  _delayedCall = Engine::Timers::After(
      interval, [this] { onEnd.Invoke(); }, gameObject());
}

void ParticleEventReceiver::OnDisable() {
  _delayedCall.Dispose();
}

}  // namespace Project::Game::Effect
