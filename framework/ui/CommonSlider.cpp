/*
 * Remembers the latest value the slider reports and passes it on at pointer-up, if a flag shows it
 * changed since the last report.
 */
#include "framework/ui/CommonSlider.h"

#include "engine/platform/Log.h"
#include "engine/ui/Slider.h"

namespace MyLib::UI {

void CommonSlider::Init(float value, std::function<void(float)> onPointerUp) {
  _onPointerUp = std::move(onPointerUp);
  _isValueChanged = false;
  _slider = gameObject()->GetComponent<Engine::Slider>();
  // Without a slider nothing is listened to, so OnPointerUp stays silent.
  if (!_slider) {
    Engine::Log::Error("CommonSlider on '{}' has no Slider.", gameObject()->name);
    return;
  }
  _slider->SetValue(value);
  _slider->onValueChanged.Add([this](float v) {
    _value = v;
    _isValueChanged = true;
  });
}

void CommonSlider::OnPointerUp(Engine::PointerEventData&) {
  if (!_isValueChanged) return;
  _isValueChanged = false;
  if (_onPointerUp) _onPointerUp(_value);
}

}  // namespace MyLib::UI
