#pragma once
/// \file
/// The standard generator that selection helpers take as `rand`, with the three
/// draws they need. Overloads without a generator make one seeded from the clock.
#include <cstdint>
#include <random>

class RandomExtensions {
 public:
  static std::mt19937 FromClock();

  // Uniform in 0..n-1; n > 0.
  static int Below(std::mt19937& rand, int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rand);
  }
  // A double with 0 <= x < 1 from 53 random bits (never 1).
  static double Unit(std::mt19937& rand) {
    const uint64_t a = rand() >> 5, b = rand() >> 6;
    return static_cast<double>(a * 67108864u + b) * (1.0 / 9007199254740992.0);
  }

  static float NextFloat(std::mt19937& rand) { return static_cast<float>(Unit(rand)); }
  static float Range(std::mt19937& rand, float min, float max) {
    return static_cast<float>((max - min) * Unit(rand) + min);
  }
  // Uniform in min..max-1; min when max <= min.
  static int Range(std::mt19937& rand, int min, int max) {
    return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(rand);
  }
};
