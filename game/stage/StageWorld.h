#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Project::Game::Stage {

// A stage's world (meadow, autumn, desert, snow, dusk): the sky, haze, fog and ground of the
// main scene's Atmosphere and the colour, ambient and angle of its sun, set as the stage loads.
// Looks only: the course and its rules are the stage's own, whatever its world. The stage tool
// writes one into every stage scene, with the scenery and road edges of the same world.
class StageWorld : public Engine::Behaviour {
 public:
  const std::string& Theme() const { return _theme; }

  void Awake() override;

  static void Reflect(Engine::Fields<StageWorld>& f) {
    f.Field("_theme", &StageWorld::_theme);
    f.Field("_skyColor", &StageWorld::_skyColor);
    f.Field("_horizonColor", &StageWorld::_horizonColor);
    f.Field("_groundColor", &StageWorld::_groundColor);
    f.Field("_fogStart", &StageWorld::_fogStart);
    f.Field("_fogEnd", &StageWorld::_fogEnd);
    f.Field("_lightColor", &StageWorld::_lightColor);
    f.Field("_lightIntensity", &StageWorld::_lightIntensity);
    f.Field("_ambientColor", &StageWorld::_ambientColor);
    f.Field("_ambientGroundColor", &StageWorld::_ambientGroundColor);
    f.Field("_sunAngles", &StageWorld::_sunAngles);
  }

 private:
  std::string _theme;
  glm::vec4 _skyColor{1}, _horizonColor{1}, _groundColor{1};
  float _fogStart = 45, _fogEnd = 230;
  glm::vec4 _lightColor{1};
  float _lightIntensity = 1;
  glm::vec4 _ambientColor{1}, _ambientGroundColor{1};
  glm::vec3 _sunAngles{42, -40, 0};  // Euler degrees of the sun's light
};

}  // namespace Project::Game::Stage
