#pragma once
// The game's own sound cues.
#include <cstdint>

namespace Project::Game {

enum class GameSe : int32_t {
  None = 0,
  ResultSuccess = 1,
  ResultFailure = 2,
  GetCoin = 3,
  GatePlus = 4,
  GateMinus = 5,
  Shot = 6,
  ZombieHit = 7,
  ZombieKill = 8,
  ObstacleHit = 9,
  EvolutionUp = 10,
  EvolutionDown = 11,
  GateMultiply = 12,
  GateDivide = 13,
};

}  // namespace Project::Game
