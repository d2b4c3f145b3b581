#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneFile.h"

namespace Project::Game::Effect {

// Fireworks over the road when a stage is cleared: one shell after another, each launched as the
// one before burns out and destroys itself (its ParticleDestroyer's callback), `_count` in all,
// taking the colours of `_colors` in turn and alternating round the launch place.
class ClearFireworks : public Engine::Behaviour {
 public:
  static constexpr float Spread = 4;  // metres to either side of the launch place

  void Play(glm::vec3 position);
  int Launched() const { return _launched; }

  static void Reflect(Engine::Fields<ClearFireworks>& f) {
    f.Field("_template", &ClearFireworks::_template);
    f.Field("_count", &ClearFireworks::_count);
    f.Field("_colors", &ClearFireworks::_colors);
  }

 private:
  void Launch();

  Engine::Prefab* _template = nullptr;
  int _count = 3;
  std::vector<glm::vec4> _colors;
  glm::vec3 _position{0};
  int _launched = 0;
};

}  // namespace Project::Game::Effect
