#pragma once
#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"

namespace Project::Game::Stage {

// A barrier on the road that costs the player Level once; the player breaks through.
class ObstacleBase : public Engine::Behaviour {
 public:
  bool IsThrough = false;

  int DownLevel() const { return _downLevel; }

  virtual void Init();
  virtual void Through();  // disables the trigger

  template <class T>
  static void Reflect(Engine::Fields<T>& f) {
    f.template Field<int>("_downLevel", &ObstacleBase::_downLevel);
    f.template Field<Engine::Collider*>("_collider", &ObstacleBase::_collider);
  }

 protected:
  Engine::Collider* _collider = nullptr;  // trigger on the "Obstacle" layer; may sit on a child
  int _downLevel = 1;                     // Level the player loses
};

}  // namespace Project::Game::Stage
