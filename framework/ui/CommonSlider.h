#pragma once
/// \file
/// Wraps a UI slider so that its value is reported once, when the finger that
/// moved it is lifted, not on every step of the drag.
#include <functional>

#include "engine/core/Fields.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {
class Slider;
}

namespace MyLib::UI {

class CommonSlider : public Engine::UIBehaviour, public Engine::IPointerUpHandler {
 public:
  // Sets the slider to `value` before listening, so the initial value reports nothing.
  void Init(float value, std::function<void(float)> onPointerUp);
  // A press that did not move the value reports nothing.
  void OnPointerUp(Engine::PointerEventData& eventData) override;

  static void Reflect(Engine::Fields<CommonSlider>&) {}

 private:
  Engine::Slider* _slider = nullptr;
  bool _isValueChanged = false;
  float _value = 0;
  std::function<void(float)> _onPointerUp;
};

}  // namespace MyLib::UI
