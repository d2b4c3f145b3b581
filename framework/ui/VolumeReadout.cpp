/*
 * Keeps a counter in step with a slider. Start remembers the counter's normal look, shows the
 * current value and subscribes to changes; Show rounds the value and picks the look.
 */
#include "framework/ui/VolumeReadout.h"

#include <cmath>

#include "engine/core/Object.h"

namespace MyLib::UI {

void VolumeReadout::Start() {
  if (!_slider || !_counter || !_counter->CountText()) return;
  _normalMaterial = _counter->GetFontMaterial();
  _normalColor = _counter->CountText()->color;
  _counter->Init(0, 0, Max);
  Show(_slider->normalizedValue());
  Engine::WeakRef<VolumeReadout> self(this);
  // The slider holds this listener, so a weak reference lets a late change pass harmlessly after
  // the readout is gone.
  _slider->onValueChanged.Add([self](float) {
    if (VolumeReadout* r = self.Get()) r->Show(r->_slider->normalizedValue());
  });
}

void VolumeReadout::Show(float volume) {
  if (!_counter || !_counter->CountText()) return;
  _counter->SetValue(static_cast<int>(std::lround(volume * Max)));
  // Judged on the rounded number: 0.004 shows 0 and looks muted, 0.006 shows 1 and does not.
  const bool muted = _counter->Value() == 0;
  _counter->SetFontMaterial(muted && _mutedMaterial ? _mutedMaterial : _normalMaterial);
  _counter->SetTextColor(muted ? _mutedColor : _normalColor);
}

}  // namespace MyLib::UI
