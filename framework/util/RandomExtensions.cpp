/*
 * Seeds a Mersenne Twister from the steady clock, folding the upper tick bits into the lower 32.
 */
#include "framework/util/RandomExtensions.h"

#include <chrono>

std::mt19937 RandomExtensions::FromClock() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::mt19937(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
}
