/*
 * Turns a gate's operation into its label and wall colour, and plays the effects when it is
 * passed.
 */
#include "game/stage/GateModel.h"

#include "engine/core/GameObject.h"
#include "framework/text/MathEx.h"

namespace Project::Game::Stage {

std::string GateModel::LabelText(GateType type, float value) {
  const std::string number = MyLib::Utility::MathEx::ValueToString(value);
  switch (type) {
    case GateType::Plus:
      return "+" + number + "$";
    case GateType::Minus:
      return "-" + number + "$";
    case GateType::Divide:
      return "÷" + number;
    // Multiple lands here, as does a value outside the enum.
    default:
      return "x" + number;
  }
}

void GateModel::UpdateText(GateType type, float value) {
  if (_text) _text->SetText(LabelText(type, value));
  // The label is already set, so a model without a wall or colours still shows its operation.
  if (!_wallSpriteRenderer || !_parameter) return;
  const bool shrinks = type == GateType::Minus || type == GateType::Divide;
  // Only the wall takes the colour; the label keeps its own.
  _wallSpriteRenderer->color = shrinks ? _parameter->MinusGateColor() : _parameter->PlusGateColor();
}

void GateModel::Through() {
  if (_animator) _animator->Play("Through");
  if (_throughEffect) _throughEffect->SetActive(true);
}

}  // namespace Project::Game::Stage
