#pragma once
#include <glm/glm.hpp>

#include "engine/core/Registry.h"

namespace Project::Game::Stage {

// Shared gate colours; also the colours of the Level-change popup.
class GateParameter : public Engine::DataAsset {
 public:
  const glm::vec4& PlusGateColor() const { return _plusGateColor; }
  const glm::vec4& MinusGateColor() const { return _minusGateColor; }

  static void Reflect(Engine::Fields<GateParameter>& f) {
    f.Field("_plusGateColor", &GateParameter::_plusGateColor);
    f.Field("_minusGateColor", &GateParameter::_minusGateColor);
  }

 private:
  glm::vec4 _plusGateColor{1, 1, 1, 1};   // growing gates (Plus, Multiple)
  glm::vec4 _minusGateColor{1, 1, 1, 1};  // shrinking gates (Minus, Divide)
};

}  // namespace Project::Game::Stage
