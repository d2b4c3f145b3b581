#pragma once
// What a gate does to a Level. Products and quotients are single precision, as the tuning
// expects; the floored change and the sum never wrap, so any result is left to the Level's
// clamp rather than to overflow.
#include <cstdint>

#include "game/stage/GateType.h"

namespace Project::Game::Player {

// a + b saturated to the 32-bit range.
int32_t SaturatingSum(int64_t a, int64_t b);

// ⌊x⌋ saturated to the 32-bit range; NaN counts as 0.
int32_t SaturatingFloor(float x);

// The Level after `type` with operand `v`; false for an operation that changes nothing.
bool GateResult(Stage::GateType type, float v, int32_t level, int32_t& result);

}  // namespace Project::Game::Player
