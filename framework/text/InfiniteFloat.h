#pragma once
/// \file
/// A number far beyond float range: a float mantissa times 10^index (64-bit).
/// Normal form: zero is (0, 0); magnitudes of 1 or more have index >= 0, a
/// multiple of 3, and 1 <= |value| < 1000 when index > 0 (1 500 000 is (1.5, 6));
/// magnitudes below 1 have index < 0 and 1 <= |value| < 10 (0.05 is (5, -2)).
/// Comparisons order by sign first, then zero, then exponent and mantissa.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

class InfiniteFloat {
 public:
  static constexpr std::string_view unit[] = {"", "K", "M", "B", "T", "Q"};
  static constexpr std::string_view unitC[] = {"",   "万", "億", "兆", "京", "垓", "秭",
                                               "穣", "溝", "澗", "正", "載", "極"};

  InfiniteFloat() = default;
  InfiniteFloat(float value, int64_t index);
  explicit InfiniteFloat(uint64_t value);
  static InfiniteFloat CreateInstance(float value, int64_t index);
  static InfiniteFloat Zero() { return {}; }
  static InfiniteFloat One() { return CreateInstance(1, 0); }
  void Reset() { *this = {}; }

  float Value() const { return value; }
  int64_t Index() const { return index; }

  friend InfiniteFloat operator+(const InfiniteFloat& a, const InfiniteFloat& b);
  friend InfiniteFloat operator-(const InfiniteFloat& a, const InfiniteFloat& b);
  friend InfiniteFloat operator*(const InfiniteFloat& a, const InfiniteFloat& b);
  friend InfiniteFloat operator/(const InfiniteFloat& a, const InfiniteFloat& b);
  friend InfiniteFloat operator+(const InfiniteFloat& a, float f);
  friend InfiniteFloat operator+(float f, const InfiniteFloat& a) { return a + f; }
  friend InfiniteFloat operator-(const InfiniteFloat& a, float f);
  friend InfiniteFloat operator-(float f, const InfiniteFloat& a);
  friend InfiniteFloat operator*(const InfiniteFloat& a, float f);
  friend InfiniteFloat operator*(float f, const InfiniteFloat& a) { return a * f; }
  friend InfiniteFloat operator/(const InfiniteFloat& a, float f);
  friend InfiniteFloat operator/(float f, const InfiniteFloat& a);
  friend InfiniteFloat operator*(const InfiniteFloat& a, double d);
  friend InfiniteFloat operator*(double d, const InfiniteFloat& a) { return a * d; }
  friend InfiniteFloat operator/(const InfiniteFloat& a, double d);
  friend InfiniteFloat operator/(double d, const InfiniteFloat& a);

  friend std::partial_ordering operator<=>(const InfiniteFloat& a, const InfiniteFloat& b);
  friend bool operator==(const InfiniteFloat& a, const InfiniteFloat& b) { return (a <=> b) == 0; }
  friend std::partial_ordering operator<=>(const InfiniteFloat& a, float f);
  friend bool operator==(const InfiniteFloat& a, float f) { return (a <=> f) == 0; }

  InfiniteFloat Pow(int p) const;
  InfiniteFloat Pow(float p) const;
  // Natural logarithm, ln(mantissa) + index * ln 10; std::domain_error for values <= 0.
  InfiniteFloat Log() const;
  // e to this power; past the exponent range it logs a warning and saturates.
  InfiniteFloat Exp() const;
  InfiniteFloat Sqrt() const;
  static InfiniteFloat Factorial(uint32_t n);
  InfiniteFloat Floor() const;
  int32_t FloorToInt() const;  // saturates at the int range
  float ToFloat() const;
  uint64_t ToULong() const;  // saturates; negative values give 0
  double ToDouble() const;
  static InfiniteFloat Lerp(const InfiniteFloat& a, const InfiniteFloat& b, float t);

  // 1.2K, 12.3B; the exponent form 5.0e18 past the last unit.
  std::string ToString() const { return ToString(unit, false, 1, 3); }
  std::string ToString(uint32_t decimalCount, int minIndex) const {
    return ToString(unit, false, decimalCount, minIndex);
  }
  std::string ToStringInt(uint32_t decimalCount, int minIndex) const {
    return ToString(unit, true, decimalCount, minIndex);
  }
  template <size_t N>
  std::string ToString(const std::string_view (&units)[N]) const {
    return ToString(units, false, 1, 3);
  }
  template <size_t N>
  std::string ToString(const std::string_view (&units)[N], bool isInt, uint32_t decimalCount,
                       int minIndex) const {
    return ToStringCore(units, N, isInt, decimalCount, minIndex);
  }
  // Myriad units: 12 345 678 gives 1234.5万.
  std::string ToChineseNumerals() const { return _ToChineseNumerals("{0:F1}", unitC, "極", false); }
  std::string ToChineseNumeralsInt() const {
    return _ToChineseNumerals("{0:F0}", unitC, "極", true);
  }

  static void ToShorten(float& value, int64_t& index);
  static void ToShorten(double& value, int64_t& index);

 private:
  std::string ToStringCore(const std::string_view* units, size_t count, bool isInt,
                           uint32_t decimalCount, int minIndex) const;
  template <size_t N>
  std::string _ToChineseNumerals(std::string_view zeroIndexFormat,
                                 const std::string_view (&units)[N], std::string_view lastUnit,
                                 bool isInt) const {
    return ChineseCore(zeroIndexFormat, units, N, lastUnit, isInt);
  }
  std::string ChineseCore(std::string_view zeroIndexFormat, const std::string_view* units,
                          size_t count, std::string_view lastUnit, bool isInt) const;
  // The decimal exponent E and the mantissa b with 1 <= |b| < 10 (b = 0 for zero).
  int64_t Exponent(double* b = nullptr) const;

  float value = 0;
  int64_t index = 0;
};
