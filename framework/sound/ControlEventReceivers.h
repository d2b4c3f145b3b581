#pragma once
/// \file
/// Sounds and vibrations a designer attaches to UI controls without code. Each
/// hooks its own control when it wakes. All plays use maxCount 0, volume 1, pitch 1.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "framework/platform/VibrationType.h"

// On a button: random effect, random voice line, fixed effect, then the vibration.
class ButtonEventReceiver : public Engine::Behaviour {
 public:
  void Awake() override;
  void OnClick();

  static void Reflect(Engine::Fields<ButtonEventReceiver>& f) {
    f.Field("onClickPlaySEFilename", &ButtonEventReceiver::onClickPlaySEFilename);
    f.Field("randomPlaySEFilenames", &ButtonEventReceiver::randomPlaySEFilenames);
    f.Field("randomPlayVoiceFilenames", &ButtonEventReceiver::randomPlayVoiceFilenames);
    f.Field("vibrationType", &ButtonEventReceiver::vibrationType);
  }

  std::string onClickPlaySEFilename;
  std::vector<std::string> randomPlaySEFilenames;
  std::vector<std::string> randomPlayVoiceFilenames;
  VibrationType vibrationType = VibrationType::None;
};

// On a toggle: the effect and vibration when it turns on; turning off is silent.
class ToggleEventReceiver : public Engine::Behaviour {
 public:
  void Awake() override;
  void OnValueChanged(bool isOn);

  static void Reflect(Engine::Fields<ToggleEventReceiver>& f) {
    f.Field("onClickPlaySEFilename", &ToggleEventReceiver::onClickPlaySEFilename);
    f.Field("vibrationType", &ToggleEventReceiver::vibrationType);
  }

  std::string onClickPlaySEFilename;
  VibrationType vibrationType = VibrationType::None;
};

// On a slider: the effect on every value change, so once per step of a drag.
class SliderEventReceiver : public Engine::Behaviour {
 public:
  void Awake() override;
  void OnValueChanged(float value);

  static void Reflect(Engine::Fields<SliderEventReceiver>& f) {
    f.Field("onClickPlaySEFilename", &SliderEventReceiver::onClickPlaySEFilename);
  }

  std::string onClickPlaySEFilename;
};
