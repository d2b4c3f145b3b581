#pragma once
// The game's own sound cues.
#include <cstdint>

namespace Project::Game {

enum class GameSe : int32_t { None = 0, ResultSuccess = 1, ResultFailure = 2, GetCoin = 3 };

}  // namespace Project::Game
