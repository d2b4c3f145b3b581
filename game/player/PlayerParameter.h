#pragma once
#include <vector>

#include "engine/core/Registry.h"

namespace Project::Game::Player {

// The player's tuning: steering, speed, camera, braking and the evolution thresholds.
class PlayerParameter : public Engine::DataAsset {
 public:
  float MoveLimit() const { return _moveLimit; }
  float MoveSpeed() const { return _moveSpeed; }
  float CameraMoveLimit() const { return _cameraMoveLimit; }
  float GoalStopDuration() const { return _goalStopDuration; }
  float SlowDownDuration() const { return _slowDownDuration; }
  const std::vector<int>& EvolutionLevels() const { return _evolutionLevels; }

  // The number of thresholds at or below `level` (scanning from the last one down).
  int GetEvolutionIndex(int level) const;
  int GetPrevEvolutionLevel(int level) const;  // 0 below the first threshold
  int GetNextEvolutionLevel(int level) const;  // -1 past the last threshold

  static void Reflect(Engine::Fields<PlayerParameter>& f) {
    f.Field("_moveLimit", &PlayerParameter::_moveLimit);
    f.Field("_moveSpeed", &PlayerParameter::_moveSpeed);
    f.Field("_cameraMoveLimit", &PlayerParameter::_cameraMoveLimit);
    f.Field("_goalStopDuration", &PlayerParameter::_goalStopDuration);
    f.Field("_slowDownDuration", &PlayerParameter::_slowDownDuration);
    f.Field("_evolutionLevels", &PlayerParameter::_evolutionLevels);
  }

 private:
  float _moveLimit = 1;               // half-width of the steering range on x
  float _moveSpeed = 1;               // forward, world units per second; also the guns' cadence
  float _cameraMoveLimit = 1;         // camera target x at full deflection
  float _goalStopDuration = 1;        // seconds to coast to a stop after the goal
  float _slowDownDuration = 1;        // seconds per world unit of braking before a stronger group
  std::vector<int> _evolutionLevels;  // ascending; reaching [k] gives evolution index k + 1
};

}  // namespace Project::Game::Player
