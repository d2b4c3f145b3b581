#pragma once
/// \file
/// Turns its object's mesh into flat-shaded facets that heave in a radial wave
/// about `waveOriginPosition` (mesh coordinates): each vertex keeps its x and
/// z, and its y follows the wave's phase at its squared distance. Only drawn frames heave it.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine {
class Mesh;
}

class PolyWave : public Engine::Behaviour {
 public:
  float waveHeight = 0.5f;
  float waveFrequency = 0.5f;
  float waveLength = 0.75f;  // squared at creation
  glm::vec3 waveOriginPosition{0};

  void Awake() override;
  void Update() override;
  static void Reflect(Engine::Fields<PolyWave>& f) {
    f.Field("waveHeight", &PolyWave::waveHeight);
    f.Field("waveFrequency", &PolyWave::waveFrequency);
    f.Field("waveLength", &PolyWave::waveLength);
    f.Field("waveOriginPosition", &PolyWave::waveOriginPosition);
  }

 private:
  std::shared_ptr<Engine::Mesh> mesh;
  std::vector<float> phases;  // each vertex's, from its squared distance to the origin
  static constexpr float pi2 = 6.2831855f;
};
