#pragma once
/// \file
/// Number helpers of the per-project framework. The short number texts write
/// Levels and gate operands as 1.5K or 12M; digits beyond those shown are
/// dropped, never rounded up (999999 reads 999.9K).
#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace MyLib::Utility {

class MathEx {
 public:
  // 1.5K, 12.3M, 2; a decimal only when its tenth is not zero. Negative values stay long.
  static std::string ValueToString(float value);
  // One decimal when the tenth is not zero, else the whole part.
  static std::string ValueToStringF1(float value);
  // Whole numbers only: 1K, 12M, 999.
  static std::string ValueToIntString(float value);

  // Degrees brought into -180..180; values already there (bounds included) stay.
  static float NormalizedAngle(float value);
  static glm::vec3 NormalizedAngle(const glm::vec3& value);
  // Degrees, 0 up (+y), counter-clockwise positive, less `origin`; 0 for a zero vector.
  static float VectorToAngle(const glm::vec2& vec, float origin = 0);
  static float PointToAngle(const glm::vec2& from, const glm::vec2& to, float origin = 0);
  // Decimal digits; 1 for every value below 10, negative ones included.
  static int Digit(int64_t value);
  static std::string MoneyString(int64_t value);
  // A new list in random order: each element sorted by a fresh random 128-bit key.
  template <class T>
  static std::vector<T> ShuffleList(const std::vector<T>& list) {
    std::vector<std::pair<std::array<uint64_t, 2>, size_t>> keys;
    for (size_t i = 0; i < list.size(); ++i) keys.emplace_back(RandomKey(), i);
    std::sort(keys.begin(), keys.end());
    std::vector<T> out;
    out.reserve(list.size());
    for (const auto& k : keys) out.push_back(list[k.second]);
    return out;
  }

 private:
  static std::array<uint64_t, 2> RandomKey();
};

}  // namespace MyLib::Utility
