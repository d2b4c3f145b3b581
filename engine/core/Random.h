#pragma once
/// \file
/// The engine's global random generator (xorshift128, seeded like a
/// Mersenne-style initialiser). Its whole state can be read, replaced and reseeded.
#include <cstdint>

namespace Engine {

class Random {
 public:
  struct State {
    uint32_t s0, s1, s2, s3;
    bool operator==(const State&) const = default;
  };

  static void InitState(uint32_t seed);
  static State GetState() { return _state; }
  static void SetState(const State& s) { _state = s; }

  static float value();                         // [0, 1]
  static float Range(float min, float max);     // [min, max]
  static int Range(int min, int maxExclusive);  // [min, max), min when max <= min
  static uint32_t NextU32();

 private:
  static inline State _state{1, 2, 3, 4};
};

}  // namespace Engine
