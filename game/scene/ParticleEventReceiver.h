#pragma once
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/tween/Timers.h"

namespace Project::Game::Effect {

// Signals the end of a particle effect once its longest particle lifetime has passed.
class ParticleEventReceiver : public Engine::Behaviour {
 public:
  Engine::Event<>& OnEnd() { return onEnd; }
  float Interval() const { return interval; }

  void Awake() override;      // raises interval to the longest start lifetime
  void OnEnable() override;   // starts the delayed end signal
  void OnDisable() override;  // stops it

  static void Reflect(Engine::Fields<ParticleEventReceiver>& f) {
    f.Field("interval", &ParticleEventReceiver::interval);
  }

 private:
  Engine::Event<> onEnd;
  float interval = 0;  // seconds of game time from enable to the end signal
  Engine::Subscription _delayedCall;
};

}  // namespace Project::Game::Effect
