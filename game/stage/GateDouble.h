#pragma once
#include "game/stage/GateBase.h"
#include "game/stage/GateModel.h"

namespace Project::Game::Stage {

// A gate whose left and right halves carry different operations; the player's x picks one.
class GateDouble : public GateBase {
 public:
  void Init() override;
  void Through(const glm::vec3& pos) override;
  bool Validate(std::string& error) const;  // both halves' types are GateType values
  void UpdateText();
  // The operation behind one half, for whoever plans a route ahead of the gate.
  Stage::GateType HalfType(bool left) const { return left ? _gateTypeL : _gateTypeR; }
  float HalfValue(bool left) const { return left ? _calcValueL : _calcValueR; }

  static void Reflect(Engine::Fields<GateDouble>& f) {
    GateBase::Reflect(f);
    f.Field("_modelL", &GateDouble::_modelL);
    f.Field("_modelR", &GateDouble::_modelR);
    f.Field("_gateTypeL", &GateDouble::_gateTypeL);
    f.Field("_calcValueL", &GateDouble::_calcValueL);
    f.Field("_gateTypeR", &GateDouble::_gateTypeR);
    f.Field("_calcValueR", &GateDouble::_calcValueR);
  }

 private:
  GateModel* _modelL = nullptr;
  GateModel* _modelR = nullptr;
  Stage::GateType _gateTypeL = Stage::GateType::Multiple;
  float _calcValueL = 0;
  Stage::GateType _gateTypeR = Stage::GateType::Multiple;
  float _calcValueR = 0;
};

}  // namespace Project::Game::Stage
