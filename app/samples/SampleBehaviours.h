#pragma once
// Two tiny behaviours for the sample scene: one moves its object forward, one
// counts frames and fixed steps. They prove the content path end to end.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Samples {

class SampleMover : public Engine::Behaviour {
 public:
  void Update() override;
  static void Reflect(Engine::Fields<SampleMover>& f) {
    f.Field("_velocity", &SampleMover::_velocity);
  }

 private:
  glm::vec3 _velocity{0, 0, 1};
};

class SampleCounter : public Engine::Behaviour {
 public:
  void Start() override;
  void Update() override { ++frames; }
  void FixedUpdate() override { ++fixedSteps; }
  void OnDestroy() override;
  static void Reflect(Engine::Fields<SampleCounter>& f) {
    f.Field("_watched", &SampleCounter::_watched);
  }

  long frames = 0;
  long fixedSteps = 0;

 private:
  Engine::Transform* _watched = nullptr;
};

// Fills the crowd renderer on its object with a grid of walkers, out of step.
class SampleCrowd : public Engine::Behaviour {
 public:
  void Start() override;
  static void Reflect(Engine::Fields<SampleCrowd>& f) {
    f.Field("_columns", &SampleCrowd::_columns);
    f.Field("_rows", &SampleCrowd::_rows);
    f.Field("_spacing", &SampleCrowd::_spacing);
  }

 private:
  int _columns = 10;
  int _rows = 10;
  float _spacing = 1;
};

// Turns its object about the y axis.
class SampleSpinner : public Engine::Behaviour {
 public:
  void Update() override;
  static void Reflect(Engine::Fields<SampleSpinner>& f) {
    f.Field("_degreesPerSecond", &SampleSpinner::_degreesPerSecond);
  }

 private:
  float _degreesPerSecond = 45;
};

// Space or a tap moves on to the next sample scene behind the immediate-mode fade.
class SampleSceneSwitch : public Engine::Behaviour {
 public:
  static constexpr float FadeSeconds = 0.4f;
  void Update() override;
  static void Reflect(Engine::Fields<SampleSceneSwitch>& f) {
    f.Field("_nextScene", &SampleSceneSwitch::_nextScene);
  }

 private:
  std::string _nextScene;
  bool _leaving = false;
};

void RegisterSampleTypes();

}  // namespace Samples
