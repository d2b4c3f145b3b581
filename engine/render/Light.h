#pragma once
// A directional light along its object's forward axis. The first enabled
// light lights every lit material; the ambient term fills the shadows.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace Engine {

class Light : public Behaviour {
 public:
  glm::vec4 color{1, 1, 1, 1};
  float intensity = 1;
  glm::vec4 ambientColor{0.35f, 0.35f, 0.4f, 1};

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(Fields<Light>& f) {
    f.Field("color", &Light::color);
    f.Field("intensity", &Light::intensity);
    f.Field("ambientColor", &Light::ambientColor);
  }
};

}  // namespace Engine
