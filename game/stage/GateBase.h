#pragma once
#include <glm/glm.hpp>

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "game/stage/GateParameter.h"
#include "game/stage/GateType.h"

namespace Project::Game::Stage {

// Base of all gates: a trigger on the "Gate" layer that reports an operation once passed.
class GateBase : public Engine::Behaviour {
 public:
  bool IsThrough = false;
  // Valid after Init (single gates) or after Through (double gates).
  Stage::GateType GateType = Stage::GateType::Multiple;
  float CalcValue = 0;

  GateParameter* Parameter() const { return _parameter; }

  virtual void Init();
  // `pos`: the player's world position; sets GateType and CalcValue before returning.
  virtual void Through(const glm::vec3& pos);

  template <class T>
  static void Reflect(Engine::Fields<T>& f) {
    f.template Field<GateParameter*>("_parameter", &GateBase::_parameter);
    f.template Field<Engine::BoxCollider*>("_collider", &GateBase::_collider);
  }

 protected:
  GateParameter* _parameter = nullptr;
  Engine::BoxCollider* _collider = nullptr;  // the trigger volume the player enters
};

}  // namespace Project::Game::Stage
