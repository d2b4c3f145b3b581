#pragma once
/// \file
/// A directional light along its object's forward axis. The first enabled
/// light lights every lit material; the ambient term fills the shadows, from
/// the sky above and the ground below. With `shadows`, the objects of
/// renderers that cast shadows darken what lies behind them from the light,
/// within `shadowDistance` metres of where the camera looks.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine {

class Light : public Behaviour {
 public:
  glm::vec4 color{1, 1, 1, 1};
  float intensity = 1;
  glm::vec4 ambientColor{0.35f, 0.35f, 0.4f, 1};
  glm::vec4 ambientGroundColor{0.35f, 0.35f, 0.4f, 1};
  bool shadows = false;
  float shadowStrength = 0.75f;  // 1: no light at all reaches the shade
  float shadowDistance = 35;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(Fields<Light>& f) {
    f.Field("color", &Light::color);
    f.Field("intensity", &Light::intensity);
    f.Field("ambientColor", &Light::ambientColor);
    f.Field("ambientGroundColor", &Light::ambientGroundColor);
    f.Field("shadows", &Light::shadows);
    f.Field("shadowStrength", &Light::shadowStrength);
    f.Field("shadowDistance", &Light::shadowDistance);
  }
};

}  // namespace Engine
