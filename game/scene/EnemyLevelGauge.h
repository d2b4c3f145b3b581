#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "framework/components/Gauges.h"

namespace Project::Game::Enemy {
class ZombieGroup;
}

namespace Project::Game::UI {

// A vertical bar at the screen's edge while the guns fire at a zombie group: how much of the
// group's Level is left, from full at its start down as the shots take it away.
class EnemyLevelGauge : public Engine::Behaviour {
 public:
  static constexpr float DropDuration = 0.15f;

  void Awake() override;
  void Update() override;

  static void Reflect(Engine::Fields<EnemyLevelGauge>& f) {
    f.Field("_gauge", &EnemyLevelGauge::_gauge);
    f.Field("_bar", &EnemyLevelGauge::_bar);
  }

 private:
  static float Remaining(const Enemy::ZombieGroup& group);

  GaugeY* _gauge = nullptr;
  Engine::GameObject* _bar = nullptr;  // shown while there is a group
  Engine::WeakRef<Enemy::ZombieGroup> _group;
  int _shownLevel = 0;
};

}  // namespace Project::Game::UI
