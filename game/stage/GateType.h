#pragma once
// What a gate does to the player's Level.
#include <cstdint>

namespace Project::Game::Stage {

enum class GateType : int32_t { Multiple = 0, Plus = 1, Minus = 2, Divide = 3 };

}  // namespace Project::Game::Stage
