#pragma once
// Number helpers of the per-project framework. The short number texts write
// Levels and gate operands as 1.5K or 12M; digits beyond those shown are
// dropped, never rounded up (999999 reads 999.9K).
#include <string>

namespace MyLib::Utility {

class MathEx {
 public:
  // 1.5K, 12.3M, 2; a decimal only when its tenth is not zero. Negative values stay long.
  static std::string ValueToString(float value);
  // One decimal when the tenth is not zero, else the whole part.
  static std::string ValueToStringF1(float value);
  // Whole numbers only: 1K, 12M, 999.
  static std::string ValueToIntString(float value);
};

}  // namespace MyLib::Utility
