/*
 * Turns a signed Level change into a label and animates it from a single value, its age. Init
 * writes the text and sets the age to zero, Update adds the frame's game time, and both end in
 * Place, which works out position and opacity afresh from that age. Place uses _text unchecked, so
 * its callers return first when it is null.
 */
#include "game/scene/EffectAddLevel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "framework/text/MathEx.h"

namespace Project::Game::Effect {

void EffectAddLevel::Awake() {
  EffectText::Awake();
  if (_text) _colour = _text->color;
}

void EffectAddLevel::Init(int gateValue) {
  const bool minus = gateValue < 0;
  // 64-bit so that the smallest int negates without overflow.
  const auto magnitude = static_cast<float>(minus ? -int64_t{gateValue} : int64_t{gateValue});
  const std::string label =
      (minus ? "-" : "+") + MyLib::Utility::MathEx::ValueToString(magnitude) + "$";
  if (!_text) return;
  _text->SetText(label);
  if (_gateParameter) {
    const glm::vec4 gate =
        minus ? _gateParameter->MinusGateColor() : _gateParameter->PlusGateColor();
    _text->outlineColor = {glm::vec3(gate) * OutlineShade, 1};
  }
  _colour = {1, 1, 1, 1};
  _age = 0;
  Place();
}

void EffectAddLevel::Update() {
  if (!_text) return;
  _age += Engine::Time::DeltaTime();
  Place();
}

void EffectAddLevel::Place() {
  const float t = std::clamp(_age / std::max(_lifetime, 1e-3f), 0.0f, 1.0f);
  // Stays 0 until t passes _fadeFrom, then climbs to 1: with _fadeFrom 0.6, t = 0.8 gives 0.5,
  // half the opacity.
  const float fade = std::clamp((t - _fadeFrom) / std::max(1 - _fadeFrom, 1e-3f), 0.0f, 1.0f);
  _text->color = {glm::vec3(_colour), _colour.a * (1 - fade)};
  Engine::Camera* camera = MainCamera();
  if (!camera) return;
  // The anchor is this effect's own object, which travels with the vehicle.
  glm::vec3 screen = camera->WorldToScreenPoint(transform()->position());
  // A quarter sine wave rises quickly and eases out: half the lifetime already covers about 0.71
  // of the height.
  screen.y += _riseHeight * static_cast<float>(camera->pixelHeight()) * std::sin(t * 1.5707963f);
  _text->transform()->SetPosition(camera->ScreenToWorldPoint(screen));
  Engine::FaceViewer(_text->transform(), camera->transform());
}

}  // namespace Project::Game::Effect
