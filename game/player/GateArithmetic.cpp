/*
 * Computes a gate's effect in float, floors it to an integer and adds it to the Level with
 * saturation.
 */
#include "game/player/GateArithmetic.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Project::Game::Player {

namespace {
constexpr int64_t Min32 = std::numeric_limits<int32_t>::min();
constexpr int64_t Max32 = std::numeric_limits<int32_t>::max();
}  // namespace

int32_t SaturatingSum(int64_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp(a + b, Min32, Max32));
}

int32_t SaturatingFloor(float x) {
  if (std::isnan(x)) return 0;
  // Double holds both 32-bit limits exactly, which float cannot, so the clamped value always fits
  // the cast.
  const double f = std::floor(static_cast<double>(x));
  return static_cast<int32_t>(
      std::clamp(f, static_cast<double>(Min32), static_cast<double>(Max32)));
}

bool GateResult(Stage::GateType type, float v, int32_t level, int32_t& result) {
  const float l = static_cast<float>(level);
  switch (type) {
    case Stage::GateType::Multiple:
      // The change is floored, not the product: level 7 times 1.5 adds 3 and gives 10.
      result = SaturatingSum(level, SaturatingFloor((v - 1.0f) * l));
      return true;
    case Stage::GateType::Plus:
      result = SaturatingSum(level, SaturatingFloor(v));
      return true;
    // Widened before negation, as the lowest 32-bit value has no positive counterpart.
    case Stage::GateType::Minus:
      // The operand is floored, not the result.
      result = SaturatingSum(level, -static_cast<int64_t>(SaturatingFloor(v)));
      return true;
    case Stage::GateType::Divide:
      // Dividing by zero gives 0.
      result = v == 0.0f ? 0 : SaturatingFloor(l / v);
      return true;
  }
  // Any other type leaves `result` untouched.
  return false;
}

}  // namespace Project::Game::Player
