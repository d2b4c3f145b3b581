#pragma once
#include "game/stage/GateBase.h"
#include "game/stage/GateModel.h"

namespace Project::Game::Stage {

// A gate across the whole road with one operation.
class GateSingle : public GateBase {
 public:
  void Init() override;
  void Through(const glm::vec3& pos) override;
  bool Validate(std::string& error) const;  // the gate type is one of GateType

  template <class T>
  static void Reflect(Engine::Fields<T>& f) {
    GateBase::Reflect(f);
    f.template Field<GateModel*>("_model", &GateSingle::_model);
    f.template Field<Stage::GateType>("_gateType", &GateSingle::_gateType);
    f.template Field<float>("_calcValue", &GateSingle::_calcValue);
  }

 protected:
  GateModel* _model = nullptr;
  Stage::GateType _gateType = Stage::GateType::Multiple;
  float _calcValue = 0;
};

}  // namespace Project::Game::Stage
