#pragma once
/// \file
/// Components that end or order particle effects that are not pooled:
/// ParticleDestroyer destroys its object once every particle it can emit has
/// died, ParticleDisabler deactivates its object the same estimate after each
/// showing, ParticleSystemSortingOrder gives the particle renderer a fixed
/// drawing order.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace Engine {
class ParticleSystem;
}

class ParticleDestroyer : public Engine::Behaviour {
 public:
  void SetCallback(std::function<void()> cb) { callback = std::move(cb); }
  // Longest start lifetime, plus the trails' when on, plus the duration, plus
  // death sub-emitters' lives in turn; a birth sub-emitter's life can only raise it.
  static float GetLifeTime(const Engine::ParticleSystem& ps);

  void Start() override;
  static void Reflect(Engine::Fields<ParticleDestroyer>&) {}

 private:
  std::function<void()> callback = [] {};
};

class ParticleDisabler : public Engine::Behaviour {
 public:
  float Interval() const { return interval; }
  void Awake() override;
  void OnEnable() override;
  static void Reflect(Engine::Fields<ParticleDisabler>&) {}

 private:
  float interval = 0;
};

class ParticleSystemSortingOrder : public Engine::Behaviour {
 public:
  void Awake() override { Apply(); }
  void Apply();
  static void Reflect(Engine::Fields<ParticleSystemSortingOrder>& f) {
    f.Field("sortingOrder", &ParticleSystemSortingOrder::sortingOrder);
  }

 private:
  int sortingOrder = 0;
};
