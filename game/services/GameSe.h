#pragma once
// The game's own sound cues.
#include <cstdint>

namespace Project::Game {

enum class GameSe : int32_t {
  None = 0,
  ResultSuccess = 1,
  ResultFailure = 2,
  GetCoin = 3,
  GatePlus = 4,   // a plus or multiply gate
  GateMinus = 5,  // a minus or divide gate
  Shot = 6,
  ZombieHit = 7,
  ZombieKill = 8,
  ObstacleHit = 9,
  EvolutionUp = 10,
  EvolutionDown = 11,
};

}  // namespace Project::Game
