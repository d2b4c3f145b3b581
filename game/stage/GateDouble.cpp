#include "game/stage/GateDouble.h"

#include "engine/core/Registry.h"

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

bool GateDouble::Validate(std::string& error) const {
  return Engine::CheckRange("_gateTypeL", _gateTypeL, GateType::Multiple, GateType::Divide,
                            error) &&
         Engine::CheckRange("_gateTypeR", _gateTypeR, GateType::Multiple, GateType::Divide, error);
}

}  // namespace Project::Game::Stage
