#pragma once
/// \file
/// Whole-number helpers: parity, digits, grouping, minute texts, kanji numerals,
/// metric prefixes, a random sign and an index picked by integer weights.
#include <cstdint>
#include <random>
#include <span>
#include <string>

class IntExtensions {
 public:
  static bool IsOdd(int64_t value) { return (value & 1) != 0; }
  static bool IsEven(int64_t value) { return (value & 1) == 0; }
  // -1 or +1 from the engine's global generator.
  static int RandomPlusMinus();
  // The i-th decimal digit from the right, from 1; 0 for i = 0. Negative values give negative
  // digits.
  static int PickUp(int64_t value, int i);
  static std::string ToStringWithDigitCommas(int64_t value);
  // mm:ss with unlimited minutes; truncated parts, so -61 gives -01:-01.
  static std::string ToTimeString(int value);
  static std::string ToChineseNumerals(int32_t number);
  static std::string ToChineseNumerals(int64_t number);
  // 12.3k, 1.2M; cut off after one decimal, never rounded. `decimalPoint` changes nothing.
  static std::string ToMetricPrefix(uint64_t value, int decimalPoint = 1);

  // An index with a chance proportional to its weight (non-negative); -1 when
  // the weights add up to 0 or less. The sum is taken in 64 bits.
  static int RandomChooseRatio(std::mt19937& rand, std::span<const int> ratioArray);
  static int RandomChooseRatio(std::span<const int> ratioArray);
};
