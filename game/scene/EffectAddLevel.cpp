/*
 * Runs the level popup: Init sets the label and restarts its age, then each Update derives height
 * and alpha from that age alone. Awake must come before Init, since it records the position the
 * rise starts from.
 */
#include "game/scene/EffectAddLevel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "framework/text/MathEx.h"

namespace Project::Game::Effect {

void EffectAddLevel::Awake() {
  EffectText::Awake();
  if (!_text) return;
  _labelStart = _text->transform()->localPosition();
  _colour = _text->color;
}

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
  _colour = _text->color;
  // Age and position restart together, so a reused label does not begin where its last rise ended.
  _age = 0;
  _text->transform()->SetLocalPosition(_labelStart);
}

void EffectAddLevel::Update() {
  if (!_text) return;
  _age += Engine::Time::DeltaTime();
  const float t = std::clamp(_age / std::max(_lifetime, 1e-3f), 0.0f, 1.0f);
  _text->transform()->SetLocalPosition(_labelStart + glm::vec3(0, _riseHeight * t, 0));
  // With _fadeFrom 0.6, t = 0.8 gives 0.2 / 0.4 = 0.5, so half the alpha is left. With _fadeFrom 1
  // the label never fades, and the floor avoids a division by zero.
  const float fade = std::clamp((t - _fadeFrom) / std::max(1 - _fadeFrom, 1e-3f), 0.0f, 1.0f);
  _text->color = {glm::vec3(_colour), _colour.a * (1 - fade)};
  Engine::Camera* camera = MainCamera();
  if (camera) Engine::FaceViewer(_text->transform(), camera->transform());
}

}  // namespace Project::Game::Effect
