#include "game/stage/GateSingle.h"

namespace Project::Game::Stage {

void GateSingle::Init() {
  GateBase::Init();
  GateType = _gateType;
  CalcValue = _calcValue;
  if (_model) _model->UpdateText(_gateType, _calcValue);
}

void GateSingle::Through(const glm::vec3& pos) {
  GateBase::Through(pos);
  if (_model) _model->Through();
}

}  // namespace Project::Game::Stage
