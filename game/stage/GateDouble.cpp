#include "game/stage/GateDouble.h"

namespace Project::Game::Stage {

void GateDouble::Init() {
  GateBase::Init();
  UpdateText();
}

void GateDouble::UpdateText() {
  if (_modelL) _modelL->UpdateText(_gateTypeL, _calcValueL);
  if (_modelR) _modelR->UpdateText(_gateTypeR, _calcValueR);
}

void GateDouble::Through(const glm::vec3& pos) {
  GateBase::Through(pos);
  // The gate stands centred on x = 0: the sign of the player's x picks the half; 0 is right.
  const bool left = pos.x < 0;
  GateType = left ? _gateTypeL : _gateTypeR;
  CalcValue = left ? _calcValueL : _calcValueR;
  if (GateModel* model = left ? _modelL : _modelR) model->Through();
}

}  // namespace Project::Game::Stage
