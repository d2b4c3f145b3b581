/*
 * Runs a gate with one fixed operation, shown on its model and animated when passed.
 */
#include "game/stage/GateSingle.h"

#include "engine/core/Registry.h"

namespace Project::Game::Stage {

void GateSingle::Init() {
  GateBase::Init();
  // Set here because Through leaves both as they are.
  GateType = _gateType;
  CalcValue = _calcValue;
  if (_model) _model->UpdateText(_gateType, _calcValue);
}

void GateSingle::Through(const glm::vec3& pos) {
  GateBase::Through(pos);
  if (_model) _model->Through();
}

bool GateSingle::Validate(std::string& error) const {
  return Engine::CheckRange("_gateType", _gateType, GateType::Multiple, GateType::Divide, error);
}

}  // namespace Project::Game::Stage
