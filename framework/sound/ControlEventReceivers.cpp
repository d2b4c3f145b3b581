/*
 * Gives buttons, toggles and sliders their sound and vibration. In Awake each receiver looks up
 * the control on its own object and subscribes to its event; from then on the control drives
 * everything. Sounds are requested by file name through SoundEvents, and the slider has no
 * vibration.
 */
#include "framework/sound/ControlEventReceivers.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "framework/sound/SoundEvents.h"
#include "framework/sound/VibrationManager.h"
#include "framework/util/ArrayExtensions.h"

namespace {

template <class Control>
Control* Own(Engine::Component* self) {
  auto* c = self->gameObject()->GetComponent<Control>();
  // The null result makes the caller skip its subscription, so the receiver stays silent.
  if (!c) Engine::Log::Error("'{}' has a sound receiver but no control.", self->gameObject()->name);
  return c;
}

void Vibrate(VibrationType type) {
  if (VibrationManager* v = VibrationManager::Instance()) v->PlayVibration(type);
}

}  // namespace

void ButtonEventReceiver::Awake() {
  if (auto* b = Own<Engine::Button>(this)) b->onClick.Add([this] { OnClick(); });
}

void ButtonEventReceiver::OnClick() {
  if (!randomPlaySEFilenames.empty())
    SoundEvents::PlaySE(ArrayExtensions::RandomChoose(randomPlaySEFilenames));
  if (!randomPlayVoiceFilenames.empty())
    SoundEvents::PlayVoice(ArrayExtensions::RandomChoose(randomPlayVoiceFilenames));
  // Requested whatever the random lists hold, so one click can ask for up to three sounds.
  SoundEvents::PlaySE(onClickPlaySEFilename);
  Vibrate(vibrationType);
}

void ToggleEventReceiver::Awake() {
  if (auto* t = Own<Engine::Toggle>(this))
    t->onValueChanged.Add([this](bool on) { OnValueChanged(on); });
}

void ToggleEventReceiver::OnValueChanged(bool isOn) {
  // Switching off gives no feedback.
  if (!isOn) return;
  SoundEvents::PlaySE(onClickPlaySEFilename);
  Vibrate(vibrationType);
}

void SliderEventReceiver::Awake() {
  if (auto* s = Own<Engine::Slider>(this))
    s->onValueChanged.Add([this](float v) { OnValueChanged(v); });
}

void SliderEventReceiver::OnValueChanged(float) {
  SoundEvents::PlaySE(onClickPlaySEFilename);
}
