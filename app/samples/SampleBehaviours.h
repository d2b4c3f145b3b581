#pragma once
// Two tiny behaviours for the sample scene: one moves its object forward, one
// counts frames and fixed steps. They prove the content path end to end.
#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace Samples {

class SampleMover : public Engine::Behaviour {
 public:
  void Update() override;
  static void Reflect(Engine::Fields<SampleMover>& f) { f.Field("_velocity", &SampleMover::_velocity); }

 private:
  glm::vec3 _velocity{0, 0, 1};
};

class SampleCounter : public Engine::Behaviour {
 public:
  void Start() override;
  void Update() override { ++frames; }
  void FixedUpdate() override { ++fixedSteps; }
  void OnDestroy() override;
  static void Reflect(Engine::Fields<SampleCounter>& f) { f.Field("_watched", &SampleCounter::_watched); }

  long frames = 0;
  long fixedSteps = 0;

 private:
  Engine::Transform* _watched = nullptr;
};

void RegisterSampleTypes();

}  // namespace Samples
