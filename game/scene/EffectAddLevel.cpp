#include "game/scene/EffectAddLevel.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "framework/text/MathEx.h"

namespace Project::Game::Effect {

void EffectAddLevel::Init(int gateValue) {
  const bool minus = gateValue < 0;
  // 64-bit so that the smallest int negates without overflow.
  const auto magnitude = static_cast<float>(minus ? -int64_t{gateValue} : int64_t{gateValue});
  const std::string label =
      (minus ? "-" : "+") + MyLib::Utility::MathEx::ValueToString(magnitude) + "$";
  if (!_text) return;
  _text->SetText(label);
  if (_gateParameter)
    _text->color = minus ? _gateParameter->MinusGateColor() : _gateParameter->PlusGateColor();
}

void EffectAddLevel::Update() {
  Engine::Camera* camera = MainCamera();
  if (!camera || !_text) return;
  Engine::FaceViewer(_text->transform(), camera->transform());
}

}  // namespace Project::Game::Effect
