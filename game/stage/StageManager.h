#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/stage/EventPoint.h"

namespace Project::Common::MasterData {
class StageMasterData;
}
namespace Project::Game::Enemy {
class EnemyArea;
class ZombieGroup;
}  // namespace Project::Game::Enemy

namespace Project::Game::Stage {

// The course side of the game loop: initialises the stage's course objects in a fixed order
// and drives its enemy areas in z order.
class StageManager : public Engine::Behaviour {
 public:
  int StageId = 0;
  const ::Project::Common::MasterData::StageMasterData* MasterData =
      nullptr;  // null if the id is unknown
  EventPoint* StartPoint = nullptr;
  EventPointGoal* GoalPoint = nullptr;

  // Reloads through Main when the stage scene was opened on its own.
  void Awake() override;
  void Load(int id);
  void Init();
  void UpdateMain();
  void UpdateFixed();
  // The nearest zombie group whose start lies strictly ahead of `posZ`, or null.
  Enemy::ZombieGroup* NextZombieGroup(float posZ);
  // A stage without a goal could never end; the stage loader refuses it.
  bool HasGoal() const;

 private:
  void InitEventPoints();  // Init on every point, then StartPoint and GoalPoint

  // Active areas, ascending world z, stable; weak, since an area may go before the stage.
  std::vector<Engine::WeakRef<Enemy::EnemyArea>> _enemies;
};

}  // namespace Project::Game::Stage
