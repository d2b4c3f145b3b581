/*
 * Steps one xorshift state shared by the whole process, so results depend on the seed and on the
 * order of calls.
 */
#include "engine/core/Random.h"

namespace Engine {

void Random::InitState(uint32_t seed) {
  // Spread the seed over the four words the way MT's initialiser does.
  uint32_t x = seed;
  uint32_t w[4];
  for (int i = 0; i < 4; ++i) {
    x = 1812433253u * (x ^ (x >> 30)) + static_cast<uint32_t>(i + 1);
    w[i] = x;
  }
  // An xorshift state of four zeros would yield zeros forever.
  if ((w[0] | w[1] | w[2] | w[3]) == 0) w[0] = 1;
  _state = {w[0], w[1], w[2], w[3]};
}

uint32_t Random::NextU32() {
  uint32_t t = _state.s0 ^ (_state.s0 << 11);
  _state.s0 = _state.s1;
  _state.s1 = _state.s2;
  _state.s2 = _state.s3;
  _state.s3 = _state.s3 ^ (_state.s3 >> 19) ^ t ^ (t >> 8);
  return _state.s3;
}

float Random::value() {
  // The mask keeps 23 bits; the largest value, 8388607, divides to exactly 1.
  return static_cast<float>(NextU32() & 0x7FFFFF) / 8388607.0f;
}

float Random::Range(float min, float max) {
  return min + (max - min) * value();
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first, as -2000000000 to 2000000000 spans 4000000000, too much for int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextU32() % span));
}

}  // namespace Engine
