#pragma once
/// \file
/// The volume beside the settings slider as a number from 0 to 100, following
/// the handle while it is dragged. At 0 the number takes the muted look, so a
/// silenced game reads as such at a glance.
#include "engine/core/Fields.h"
#include "engine/ui/FontMaterial.h"
#include "engine/ui/Slider.h"
#include "framework/text/CounterText.h"

namespace MyLib::UI {

class VolumeReadout : public Engine::Behaviour {
 public:
  static constexpr int Max = 100;

  void Start() override;
  void Show(float volume);

  static void Reflect(Engine::Fields<VolumeReadout>& f) {
    f.Field("_slider", &VolumeReadout::_slider);
    f.Field("_counter", &VolumeReadout::_counter);
    f.Field("_mutedMaterial", &VolumeReadout::_mutedMaterial);
    f.Field("_mutedColor", &VolumeReadout::_mutedColor);
  }

 private:
  Engine::Slider* _slider = nullptr;
  CounterText* _counter = nullptr;
  Engine::FontMaterial* _mutedMaterial = nullptr;
  glm::vec4 _mutedColor{1, 0.45f, 0.4f, 1};
  Engine::FontMaterial* _normalMaterial = nullptr;
  glm::vec4 _normalColor{1};
};

}  // namespace MyLib::UI
