#pragma once
/// \file
/// The air of a scene, for its perspective cameras: a sky graded from the
/// horizon up, an endless ground below the horizon that fades into the haze,
/// and distance fog of the horizon's colour on everything drawn. The first
/// enabled one counts.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine {

class Atmosphere : public Behaviour {
 public:
  glm::vec4 skyColor{0.36f, 0.62f, 0.92f, 1};     // straight up
  glm::vec4 horizonColor{0.82f, 0.9f, 0.97f, 1};  // also the fog's colour
  glm::vec4 groundColor{0.5f, 0.72f, 0.38f, 1};
  float hazeDistance = 90;  // metres over which the ground fades about two thirds of the way
  bool fog = true;
  float fogStart = 40, fogEnd = 220;
  float fogDensity = 0.8f;  // the share of the fog's colour at `fogEnd` and beyond

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The fragment body of the sky pass (see Graphics::DrawSky's inputs).
  static const char* SkyFragment();

  static void Reflect(Fields<Atmosphere>& f) {
    f.Field("skyColor", &Atmosphere::skyColor);
    f.Field("horizonColor", &Atmosphere::horizonColor);
    f.Field("groundColor", &Atmosphere::groundColor);
    f.Field("hazeDistance", &Atmosphere::hazeDistance);
    f.Field("fog", &Atmosphere::fog);
    f.Field("fogStart", &Atmosphere::fogStart);
    f.Field("fogEnd", &Atmosphere::fogEnd);
    f.Field("fogDensity", &Atmosphere::fogDensity);
  }
};

}  // namespace Engine
