/*
 * Arithmetic, comparison, conversion and text for numbers held as a float mantissa `value` times
 * ten to the power `index`, which reach far past a double while keeping about seven digits.
 * Operators work on the mantissas in double and hand the result to Make; it and the constructors
 * end in ToShorten, which sets the normal form. In that form zero is (0, 0), a positive index is a
 * multiple of three, and a negative index goes with a mantissa from 1 up to 10. Comparison,
 * conversion and the unit texts rely on it, so a pair set by hand must pass through ToShorten
 * first.
 */
#include "framework/text/InfiniteFloat.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "engine/platform/Log.h"
#include "framework/text/FloatExtentions.h"
#include "framework/text/NumberFormat.h"

namespace {

// The largest multiple of three an int64_t holds, so a saturated number is already aligned.
constexpr int64_t MaxIndex = std::numeric_limits<int64_t>::max() / 3 * 3;

// Doubles end near 1e308 and 5e-324, so beyond ±400 the answer is infinity or 0 whatever the exact
// exponent.
double Pow10(int64_t e) {
  if (e > 400) return std::numeric_limits<double>::infinity();
  if (e < -400) return 0;
  return std::pow(10.0, static_cast<double>(e));
}

// A sum can overflow only when both operands have the same sign, so the sign of b alone tells
// which limit was passed.
int64_t SatAdd(int64_t a, int64_t b) {
  int64_t r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int Sign(float v) {
  return (v > 0) - (v < 0);
}

// C++ division cuts towards zero; this goes down instead, so -3 / 2 gives -2 and not -1. Sqrt
// needs that for negative indexes.
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// `index` taken down to a multiple of 3 when it is positive, the mantissa scaled up to match.
void AlignPositive(float& value, int64_t& index) {
  // For example (5, 4) becomes (50, 3). Zero and negative indexes may take any value and are left
  // alone.
  if (index <= 0 || index % 3 == 0) return;
  const int64_t r = index % 3;
  value = static_cast<float>(value * Pow10(r));
  index -= r;
}

// A double mantissa brought into range first, so no float product overflows on the way.
InfiniteFloat Make(double value, int64_t index) {
  InfiniteFloat::ToShorten(value, index);
  return InfiniteFloat::CreateInstance(static_cast<float>(value), index);
}

// 10^y for a possibly huge y, saturating past the index range.
InfiniteFloat FromLog10(double y) {
  // NaN has to be caught here, because it passes both range tests and would reach the integer
  // cast.
  if (std::isnan(y)) throw std::domain_error("The power of this number is undefined.");
  if (y > static_cast<double>(MaxIndex)) {
    Engine::Log::Warning("InfiniteFloat: 10^{} is past the exponent range.", y);
    return InfiniteFloat::CreateInstance(999.9f, MaxIndex);
  }
  if (y < -static_cast<double>(MaxIndex)) return InfiniteFloat::Zero();
  // The whole part becomes the index and the fraction the mantissa: y = 3.5 gives (3.162, 3).
  // Flooring keeps the fraction from 0 up to 1 for negative y too, so -0.5 gives (3.162, -1).
  const double e = std::floor(y);
  return Make(std::pow(10.0, y - e), static_cast<int64_t>(e));
}

}  // namespace

InfiniteFloat::InfiniteFloat(float v, int64_t i) {
  // The remainder has the sign of i, so the index left over is a multiple of three either way: i =
  // -4 gives r = -1, a mantissa of v / 10 and an index of -3.
  const int64_t r = i % 3;
  value = static_cast<float>(v * Pow10(r));
  index = i - r;
  ToShorten(value, index);
}

InfiniteFloat::InfiniteFloat(uint64_t v) {
  index = 0;
  // Integer steps bring v down to a billion or less while leaving at least seven digits, about
  // what a float can hold. 5000000000 becomes 5000000 with index 3, and ToShorten makes that (5,
  // 9).
  while (v > 1000000000u) {
    v /= 1000;
    index += 3;
  }
  value = static_cast<float>(v);
  ToShorten(value, index);
}

InfiniteFloat InfiniteFloat::CreateInstance(float v, int64_t i) {
  InfiniteFloat r;
  r.value = v;
  r.index = i;
  ToShorten(r.value, r.index);
  return r;
}

void InfiniteFloat::ToShorten(float& value, int64_t& index) {
  // Infinity and NaN, for instance from a division by zero, are logged and replaced by a mantissa
  // of 1 with the index kept. This must come before the loops, as dividing infinity by 1000 never
  // brings it below 1000.
  if (std::isinf(value)) {
    Engine::Log::Warning("float value is Infinity.");
    value = 1;
  } else if (std::isnan(value)) {
    Engine::Log::Warning("float value is NaN.");
    value = 1;
  }
  AlignPositive(value, index);
  const float s = static_cast<float>(Sign(value));
  float m = std::fabs(value);
  if (m == 0) {
    value = 0;
    index = 0;
    return;
  }
  // Large mantissas go down in thousands, so (12345, 0) becomes (12.345, 3). With a negative index
  // the next loop goes on in tens.
  for (; m >= 1000; index = SatAdd(index, 3)) m /= 1000;
  for (; m >= 10 && index < 0; ++index) m /= 10;
  // A mantissa below 1 has skipped the loops above, so a positive index is still a multiple of
  // three and these steps meet 0 exactly. From there the next loop goes on in tens: (0.05, 0)
  // becomes (5, -2).
  for (; m < 1 && index > 0; index -= 3) m *= 1000;
  for (; m < 1 && index <= 0; --index) m *= 10;
  value = s * m;
  // The thousands step can carry a negative index to 1 or 2: (5000, -1) turns into (5, 2), which
  // this makes (500, 0).
  AlignPositive(value, index);
}

// A first pass for double mantissas: it brings the size to at least 1 and below 1000 but does not
// align the index, which is left to the float version. Zero is kept out of the second loop because
// multiplying it by ten would never end.
void InfiniteFloat::ToShorten(double& value, int64_t& index) {
  if (std::isinf(value) || std::isnan(value)) {
    if (std::isinf(value)) {
      Engine::Log::Warning("double value is Infinity.");
    } else {
      Engine::Log::Warning("double value is NaN.");
    }
    value = 1;
    return;
  }
  while (std::fabs(value) >= 1000) {
    value /= 1000;
    index = SatAdd(index, 3);
  }
  while (value != 0 && std::fabs(value) < 1) {
    value *= 10;
    --index;
  }
}

InfiniteFloat operator+(const InfiniteFloat& a, const InfiniteFloat& b) {
  const InfiniteFloat& big = a.index >= b.index ? a : b;
  const InfiniteFloat& small = a.index >= b.index ? b : a;
  // The operand with the smaller index is scaled down to the other's, so the power of ten is at
  // most 1 and cannot overflow. (1.5, 3) + (500, 0) adds 1.5 and 0.5 to give (2, 3); an operand
  // more than 400 powers lower adds nothing.
  return Make(big.value + small.value * Pow10(small.index - big.index), big.index);
}

InfiniteFloat operator-(const InfiniteFloat& a, const InfiniteFloat& b) {
  return a + InfiniteFloat::CreateInstance(-b.value, b.index);
}

InfiniteFloat operator*(const InfiniteFloat& a, const InfiniteFloat& b) {
  // Mantissas multiply and indexes add: (500, 3) * (40, 6) gives 20000 with index 9, shortened to
  // (20, 12).
  return Make(static_cast<double>(a.value) * b.value, SatAdd(a.index, b.index));
}

InfiniteFloat operator/(const InfiniteFloat& a, const InfiniteFloat& b) {
  return Make(static_cast<double>(a.value) / b.value, SatAdd(a.index, -b.index));
}

// A float operand is aligned like a big number of its own, so a tiny big number
// plus a large float cannot overflow the mantissa.
InfiniteFloat operator+(const InfiniteFloat& a, float f) {
  return a + InfiniteFloat(f, 0);
}
InfiniteFloat operator-(const InfiniteFloat& a, float f) {
  return a - InfiniteFloat(f, 0);
}
InfiniteFloat operator-(float f, const InfiniteFloat& a) {
  return InfiniteFloat(f, 0) - a;
}
InfiniteFloat operator*(const InfiniteFloat& a, float f) {
  return Make(static_cast<double>(a.value) * f, a.index);
}
InfiniteFloat operator/(const InfiniteFloat& a, float f) {
  return Make(static_cast<double>(a.value) / f, a.index);
}
InfiniteFloat operator/(float f, const InfiniteFloat& a) {
  return Make(static_cast<double>(f) / a.value, -a.index);
}

InfiniteFloat operator*(const InfiniteFloat& a, double d) {
  int64_t e = 0;
  // Splitting d first keeps factors that a float cannot hold: 1e50 becomes about 100 with e = 48.
  InfiniteFloat::ToShorten(d, e);
  return Make(a.value * d, SatAdd(a.index, e));
}

InfiniteFloat operator/(const InfiniteFloat& a, double d) {
  int64_t e = 0;
  InfiniteFloat::ToShorten(d, e);
  return Make(a.value / d, SatAdd(a.index, -e));
}

InfiniteFloat operator/(double d, const InfiniteFloat& a) {
  int64_t e = 0;
  InfiniteFloat::ToShorten(d, e);
  return Make(d / a.value, SatAdd(e, -a.index));
}

std::partial_ordering operator<=>(const InfiniteFloat& a, const InfiniteFloat& b) {
  const int sa = Sign(a.value), sb = Sign(b.value);
  if (sa != sb) return sa <=> sb;
  if (sa == 0) return std::partial_ordering::equivalent;
  // In normal form the larger index means the larger magnitude, so mantissas matter only when the
  // indexes match. For negative numbers the order turns round: (-5, 3) is greater than (-5, 6).
  if (a.index != b.index) return sa > 0 ? a.index <=> b.index : b.index <=> a.index;
  return a.value <=> b.value;
}

std::partial_ordering operator<=>(const InfiniteFloat& a, float f) {
  return a <=> InfiniteFloat(f, 0);
}

InfiniteFloat InfiniteFloat::Pow(int p) const {
  // Widened before negating, since the lowest int has no positive counterpart.
  int64_t n = p < 0 ? -static_cast<int64_t>(p) : p;
  InfiniteFloat result = One(), base = *this;
  // Squares the base once per bit of n and multiplies in the set bits: for p = 5 the result takes
  // the first and the fourth power. p = 0 skips the loop and gives one.
  for (; n > 0; n >>= 1) {
    if (n & 1) result = result * base;
    base = base * base;
  }
  return p < 0 ? One() / result : result;
}

InfiniteFloat InfiniteFloat::Pow(float p) const {
  // Zero is settled before the logarithm, which it does not have; any base to the power 0 gives
  // one.
  if (value == 0 && p > 0) return Zero();
  if (p == 0) return One();
  if (value <= 0) throw std::domain_error("A power with a float exponent needs a positive base.");
  return FromLog10(static_cast<double>(p) *
                   (std::log10(static_cast<double>(value)) + static_cast<double>(index)));
}

InfiniteFloat InfiniteFloat::Log() const {
  if (value <= 0) throw std::domain_error("The logarithm needs a positive number.");
  // Adding index * ln 10 to the mantissa's logarithm avoids forming the number itself, so this
  // also works beyond a double's range.
  return Make(
      std::log(static_cast<double>(value)) + static_cast<double>(index) * std::numbers::ln10, 0);
}

InfiniteFloat InfiniteFloat::Exp() const {
  // Uses e^x = 10^(x * log10 e). An x too large for a double arrives as infinity and saturates in
  // FromLog10.
  return FromLog10(ToDouble() * std::numbers::log10e);
}

InfiniteFloat InfiniteFloat::Sqrt() const {
  if (value < 0) return Zero();
  const float root = std::sqrt(value);
  if (index % 2 == 0) return InfiniteFloat(root, index / 2);
  // An odd index leaves one factor of ten under the root, taken out as 3.1622777: (4, 3) gives 2 *
  // 31.62 = 63.2. Rounding the half index down keeps this right below zero, where -3 must give -2.
  return InfiniteFloat(root, 0) * InfiniteFloat(3.1622777f, FloorDiv(index, 2));
}

InfiniteFloat InfiniteFloat::Factorial(uint32_t n) {
  InfiniteFloat r = One();
  for (uint32_t i = 1; i <= n; ++i) r = static_cast<double>(i) * r;
  return r;
}

InfiniteFloat InfiniteFloat::Floor() const {
  // From index 6 the number has at least seven whole digits, about all the mantissa holds, so it
  // is returned unchanged.
  if (index > 5) return *this;
  return InfiniteFloat(static_cast<float>(std::floor(Snapped())), 0);
}

double InfiniteFloat::Snapped() const {
  // A whole number kept as (1.234, 3) reads back as 1233.99997: within the mantissa's
  // precision it is taken as the whole number it came from.
  const double d = ToDouble();
  const double r = std::round(d);
  // The tolerance grows with the number: at 1234 it is about 0.00015, and above roughly 4.2
  // million it exceeds one half, so every value goes to the nearest whole number.
  return std::fabs(d - r) <= std::fabs(d) * 1.2e-7 ? r : d;
}

int32_t InfiniteFloat::FloorToInt() const {
  const double d = std::floor(Snapped());
  // The limits are applied while the value is still a double, because casting one outside the int
  // range is undefined.
  if (d >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (d <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(d);
}

float InfiniteFloat::ToFloat() const {
  return static_cast<float>(ToDouble());
}

double InfiniteFloat::ToDouble() const {
  // Gives infinity or 0 when the index is past Pow10's limits. Zero has index 0, so it never meets
  // an infinite factor, which would make NaN.
  return value * Pow10(index);
}

uint64_t InfiniteFloat::ToULong() const {
  constexpr uint64_t Max = std::numeric_limits<uint64_t>::max();
  if (value <= 0) return 0;
  if (index < 7) {
    const double d = std::floor(Snapped());
    return d >= 18446744073709551615.0 ? Max : static_cast<uint64_t>(d);
  }
  // Keeps six decimals of the mantissa as an integer and then multiplies by ten up to the index,
  // checking before each step: (1.5, 9) starts at 1500000 and takes three steps to 1500000000. A
  // huge index soon returns Max.
  uint64_t n = static_cast<uint64_t>(static_cast<double>(value) * 1e6);
  for (int64_t i = 6; i < index; ++i) {
    if (n > Max / 10) return Max;
    n *= 10;
  }
  return n;
}

InfiniteFloat InfiniteFloat::Lerp(const InfiniteFloat& a, const InfiniteFloat& b, float t) {
  return a + (b - a) * t;
}

int64_t InfiniteFloat::Exponent(double* b) const {
  double m = value;
  int64_t e = index;
  while (std::fabs(m) >= 10) {
    m /= 10;
    ++e;
  }
  if (b) *b = m;
  return e;
}

std::string InfiniteFloat::ToStringCore(const std::string_view* units, size_t count, bool isInt,
                                        uint32_t decimalCount, int minIndex) const {
  const auto dc = static_cast<int>(decimalCount);
  double b = 0;
  const int64_t e = Exponent(&b);
  // minIndex is compared with the one-digit exponent, not with index, so 5 keeps numbers below
  // 100000 free of units.
  if (e < minIndex) {
    if (index < 0) {
      if (isInt) return "0";
      return NumberFormat::Fixed(FloatExtentions::Floor(value, 2), 2, false) + "e" +
             std::to_string(index);
    }
    const auto x = static_cast<float>(ToDouble());
    if (isInt) return NumberFormat::Fixed(FloatExtentions::Floor(x, 1), 0, true);
    return NumberFormat::Fixed(FloatExtentions::Floor(x, decimalCount), dc, true);
  }
  // A negative index (possible with a negative minIndex) has no unit.
  if (index >= 0 && static_cast<uint64_t>(index / 3) < count)
    return NumberFormat::Fixed(FloatExtentions::Floor(value, decimalCount), dc, true) +
           std::string(units[index / 3]);
  // Past the end of the unit table the text turns scientific: (123.4, 6) with two units and two
  // decimals reads 1.23e8.
  return NumberFormat::Fixed(FloatExtentions::Floor(static_cast<float>(b), decimalCount), dc,
                             true) +
         "e" + std::to_string(e);
}

std::string InfiniteFloat::ChineseCore(std::string_view zeroIndexFormat,
                                       const std::string_view* units, size_t count,
                                       std::string_view lastUnit, bool isInt) const {
  if (index == 0) return NumberFormat::Format(zeroIndexFormat, FloatExtentions::Floor(value, 1));
  if (index < 0) {
    if (isInt) return "0";
    return NumberFormat::Fixed(FloatExtentions::Floor(value, 1), 1, false) + std::string(lastUnit) +
           "+" + std::to_string(index);
  }
  double b = 0;
  const int64_t e = Exponent(&b);
  // Units here step by 10^4, not 10^3, so the number is regrouped from its one-digit exponent:
  // (12.345, 6) has e = 7, giving k = 1, r = 3 and 1234.5 before units[1].
  const auto k = static_cast<uint64_t>(e / 4);
  const int64_t r = e % 4;
  // Beyond the table the number after the plus counts from the last exponent the units cover: with
  // three units that is 11, so e = 12 is written +1.
  if (k >= count)
    return NumberFormat::Fixed(FloatExtentions::Floor(static_cast<float>(b), 2), 2, false) +
           std::string(lastUnit) + "+" + std::to_string(e - (4 * static_cast<int64_t>(count) - 1));
  const double m = std::floor(b * Pow10(r) * 10) * 0.1;
  if (k > 0) return NumberFormat::Fixed(m, 1, false) + std::string(units[k]);
  // Reached for 1000 to 9999, which have index 3 but are too small for the first 10^4 unit.
  return NumberFormat::Format(zeroIndexFormat, m);
}
