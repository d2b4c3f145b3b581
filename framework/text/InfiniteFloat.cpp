/*
 * Does arithmetic, powers, roots and text output on a float mantissa with a 64-bit decimal
 * exponent. Sums, products and quotients are computed in double and go through Make, where
 * ToShorten restores the normal form that comparison, addition and the texts rely on. Pow with a
 * float exponent and Exp work on the base-10 logarithm instead: FromLog10 turns its whole part
 * into the exponent and its fraction into the mantissa. An infinite or NaN mantissa is logged and
 * replaced by 1 rather than carried on.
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

// A multiple of 3, so AlignPositive leaves a saturated number at this index unchanged.
constexpr int64_t MaxIndex = std::numeric_limits<int64_t>::max() / 3 * 3;

// Past 400 either way the result is outside double range, so the cut-offs change no value and
// spare the conversion of huge exponents.
double Pow10(int64_t e) {
  if (e > 400) return std::numeric_limits<double>::infinity();
  if (e < -400) return 0;
  return std::pow(10.0, static_cast<double>(e));
}

// An overflow needs two operands of the same sign, so the sign of b tells which end to saturate
// at.
int64_t SatAdd(int64_t a, int64_t b) {
  int64_t r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int Sign(float v) {
  return (v > 0) - (v < 0);
}

// Division in C++ truncates towards zero; this one floors: -3 / 2 gives -2, not -1. Sqrt needs
// that for odd negative exponents.
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// `index` taken down to a multiple of 3 when it is positive, the mantissa scaled up to match.
void AlignPositive(float& value, int64_t& index) {
  // (1.5, 7) becomes (15, 6). Zero and negative indexes pass through, since they need not be
  // multiples of 3.
  if (index <= 0 || index % 3 == 0) return;
  const int64_t r = index % 3;
  value = static_cast<float>(value * Pow10(r));
  index -= r;
}

// A double mantissa brought into range first, so no float product overflows on the way.
InfiniteFloat Make(double value, int64_t index) {
  // The cast to float can round 999.99999 up to 1000; CreateInstance shortens that again to (1,
  // index + 3).
  InfiniteFloat::ToShorten(value, index);
  return InfiniteFloat::CreateInstance(static_cast<float>(value), index);
}

using Int128 = __int128;

// 10^(whole + frac). The whole part goes to the exponent as it is, so a power far past
// double precision keeps the digits of its mantissa; past the index range it saturates.
InfiniteFloat FromLog10(Int128 whole, double frac) {
  if (std::isnan(frac)) throw std::domain_error("The power of this number is undefined.");
  // Converting a double beyond the 128-bit range is undefined, so a huge power is replaced by a
  // whole part just outside the index range, which the checks below then catch.
  if (std::fabs(frac) > 1e30)
    whole = frac > 0 ? MaxIndex + 1 : -MaxIndex - 1;
  else {
    // Flooring leaves a fraction in 0..1, also for negative powers, so the mantissa starts between
    // 1 and 10: -0.5 splits into -1 and 0.5, giving 3.16 x 10^-1.
    const double f = std::floor(frac);
    whole += static_cast<Int128>(f);
    frac -= f;
  }
  if (whole > MaxIndex) {
    Engine::Log::Warning("InfiniteFloat: 10^{} is past the exponent range.",
                         static_cast<double>(whole) + frac);
    return InfiniteFloat::CreateInstance(999.9f, MaxIndex);
  }
  if (whole < -MaxIndex) return InfiniteFloat::Zero();
  return Make(std::pow(10.0, frac), static_cast<int64_t>(whole));
}

InfiniteFloat FromLog10(double y) {
  return FromLog10(0, y);
}

// p x index without rounding, as a whole part and a fraction: p is a 24-bit whole number
// times a power of two, so the product fits 128 bits.
Int128 ScaledIndex(float p, int64_t index, double& frac) {
  frac = 0;
  int e2 = 0;
  // For p = 1.5 and index 3, frexp gives 0.75 and e2 = 1, so whole24 is 12582912 and shift is -23;
  // the product 37748736 then splits into 4 and a fraction of 0.5.
  const auto whole24 = static_cast<Int128>(std::ldexp(std::frexp(p, &e2), 24));
  const Int128 product = whole24 * index;
  const int shift = e2 - 24;
  if (shift >= 0) {
    // |product| >= 2^23 when index is not 0, so a shift of 40 is already past 2^63.
    if (product != 0 && shift >= 40) return product > 0 ? MaxIndex + 1 : -MaxIndex - 1;
    // The product is at most 2^87 in magnitude and the shift at most 39, so this stays within 128
    // bits.
    return product * (Int128{1} << shift);
  }
  // The result is below 2^-13 in magnitude here, so its whole part is taken as 0. The fraction may
  // be negative; FromLog10 floors it again. Leaving early also keeps the shifts below from
  // reaching the width of the type.
  if (shift <= -100) {
    frac = std::ldexp(static_cast<double>(product), shift);
    return 0;
  }
  const Int128 whole = product >> -shift;  // floors, also below zero
  frac = std::ldexp(static_cast<double>(product - whole * (Int128{1} << -shift)), shift);
  return whole;
}

// log10(e) as a sum of two doubles, for exponents whose fraction lies past double precision.
constexpr double Log10eHigh = 0.4342944819032518;
constexpr double Log10eLow = 1.098319650216765e-17;

}  // namespace

InfiniteFloat::InfiniteFloat(float v, int64_t i) {
  // The remainder keeps the sign of i, so what is left is a multiple of 3 either way: (1.5, 4)
  // becomes (15, 3), while (5, -2) passes through (0.05, 0) and ToShorten brings it back to (5,
  // -2).
  const int64_t r = i % 3;
  value = static_cast<float>(v * Pow10(r));
  index = i - r;
  ToShorten(value, index);
}

InfiniteFloat::InfiniteFloat(uint64_t v) {
  index = 0;
  // Drops low digits three at a time but leaves at least 1000000, about what a float mantissa can
  // hold: 12345678901 becomes 12345678 with index 3, then (12.345678, 9).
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
  if (std::isinf(value)) {
    Engine::Log::Warning("float value is Infinity.");
    value = 1;
  } else if (std::isnan(value)) {
    Engine::Log::Warning("float value is NaN.");
    value = 1;
  }
  // The loops below move a positive index in steps of 3, so it must be a multiple of 3 first.
  // (0.5, 2) becomes (50, 0) here; unaligned, it would step past 0 to (500, -1).
  AlignPositive(value, index);
  const float s = static_cast<float>(Sign(value));
  float m = std::fabs(value);
  // Zero would never leave the scaling loops below, and operator+ counts on it having index 0.
  if (m == 0) {
    value = 0;
    index = 0;
    return;
  }
  for (; m >= 1000; index = SatAdd(index, 3)) m /= 1000;
  for (; m >= 10 && index < 0; ++index) m /= 10;
  // Runs before the next loop, which takes over single steps once the index is down to 0:
  // (0.00002, 3) goes to (0.02, 0) here and then to (2, -2).
  for (; m < 1 && index > 0; index -= 3) m *= 1000;
  for (; m < 1 && index <= 0; --index) m *= 10;
  value = s * m;
  // The steps of 3 can lift a negative index past 0 to a value that is no multiple of 3: (1500,
  // -1) is (1.5, 2) by now and becomes (150, 0).
  AlignPositive(value, index);
}

// Unlike the float overload, this brings just the mantissa into 1..1000 and leaves the index
// unaligned. Zero keeps its index, so a caller has to finish the normal form, as Make does.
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
  // Zero sits at index 0, above every number below 1: it must not align that number away.
  if (big.value == 0) return small;
  // The smaller number is scaled to the larger index, so the power is never positive and cannot
  // overflow: (1.5, 3) + (500, 0) adds 1.5 and 0.5 to give (2, 3). Across a gap of more than 400
  // the smaller one vanishes.
  return Make(big.value + small.value * Pow10(small.index - big.index), big.index);
}

InfiniteFloat operator-(const InfiniteFloat& a, const InfiniteFloat& b) {
  return a + InfiniteFloat::CreateInstance(-b.value, b.index);
}

InfiniteFloat operator*(const InfiniteFloat& a, const InfiniteFloat& b) {
  // Two 24-bit mantissas multiply exactly in double, so the product is rounded once, on the way
  // back to float.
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
  // The double may lie far outside float range, so its exponent is split off first: 1e50 becomes
  // about 100 with e = 48.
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

// Comparing indexes before mantissas needs both sides in normal form. For negative numbers the
// larger index is the smaller number: (-2, 3) is below (-500, 0).
std::partial_ordering operator<=>(const InfiniteFloat& a, const InfiniteFloat& b) {
  const int sa = Sign(a.value), sb = Sign(b.value);
  if (sa != sb) return sa <=> sb;
  if (sa == 0) return std::partial_ordering::equivalent;
  if (a.index != b.index) return sa > 0 ? a.index <=> b.index : b.index <=> a.index;
  return a.value <=> b.value;
}

std::partial_ordering operator<=>(const InfiniteFloat& a, float f) {
  return a <=> InfiniteFloat(f, 0);
}

InfiniteFloat InfiniteFloat::Pow(int p) const {
  // Widened first, because negating the lowest int would overflow.
  int64_t n = p < 0 ? -static_cast<int64_t>(p) : p;
  InfiniteFloat result = One(), base = *this;
  // Squares the base once per bit of n and multiplies in those whose bit is set: 13 uses the
  // powers 1, 4 and 8. A power of 0 skips the loop and gives 1, for a zero base too.
  for (; n > 0; n >>= 1) {
    if (n & 1) result = result * base;
    base = base * base;
  }
  return p < 0 ? One() / result : result;
}

InfiniteFloat InfiniteFloat::Pow(float p) const {
  if (value == 0 && p > 0) return Zero();
  if (p == 0) return One();
  // The order of the checks matters: zero to a positive power and anything to the power 0 have
  // returned by now, so this rejects negative bases and zero with a negative power.
  if (value <= 0) throw std::domain_error("A power with a float exponent needs a positive base.");
  // p x log10(value) in long double: a large p leaves its fraction past double precision.
  const long double t = static_cast<long double>(p) * std::log10(static_cast<long double>(value));
  if (std::fabs(t) > 1e30L)
    return FromLog10(static_cast<double>(p) *
                     (static_cast<double>(index) + std::log10(static_cast<double>(value))));
  const long double tWhole = std::floor(t);
  double frac = 0;
  // The square root of (4, 3) as p = 0.5: ScaledIndex gives 1 and 0.5, t adds 0.30103, and
  // 10^1.80103 is 63.2456. The two fractions may add up to more than 1, which FromLog10 carries
  // over.
  const Int128 whole = ScaledIndex(p, index, frac) + static_cast<Int128>(tWhole);
  return FromLog10(whole, frac + static_cast<double>(t - tWhole));
}

InfiniteFloat InfiniteFloat::Log() const {
  if (value <= 0) throw std::domain_error("The logarithm needs a positive number.");
  return Make(
      std::log(static_cast<double>(value)) + static_cast<double>(index) * std::numbers::ln10, 0);
}

InfiniteFloat InfiniteFloat::Exp() const {
  // Below 1000 a double product is exact enough; from 10^23 on the result saturates anyway.
  if (index <= 0 || index > 22) return FromLog10(ToDouble() * std::numbers::log10e);
  // x = value x 10^index and x log10(e), each as a sum of two doubles.
  const double p10 = Pow10(index);
  // The fused multiply-add returns what rounding took from the product, so xh + xl is exact. At an
  // index of 22 or less the power of ten itself is exact in double.
  const double xh = value * p10, xl = std::fma(value, p10, -xh);
  const double yh = xh * Log10eHigh;
  const double yl = std::fma(xh, Log10eHigh, -yh) + xh * Log10eLow + xl * Log10eHigh;
  const double whole = std::floor(yh);
  // The whole part is removed before yl is added; in one sum a large yh would swallow it. A
  // fraction pushed outside 0..1 by yl is floored again in FromLog10.
  return FromLog10(static_cast<Int128>(whole), (yh - whole) + yl);
}

InfiniteFloat InfiniteFloat::Sqrt() const {
  if (value < 0) return Zero();
  const float root = std::sqrt(value);
  if (index % 2 == 0) return InfiniteFloat(root, index / 2);
  // An odd exponent leaves one factor of 10, whose root is 3.1622777: for (4, 3) this is 2 x
  // 31.622777 = 63.2456.
  return InfiniteFloat(root, 0) * InfiniteFloat(3.1622777f, FloorDiv(index, 2));
}

InfiniteFloat InfiniteFloat::Factorial(uint32_t n) {
  InfiniteFloat r = One();
  for (uint32_t i = 1; i <= n; ++i) r = static_cast<double>(i) * r;
  return r;
}

InfiniteFloat InfiniteFloat::Floor() const {
  if (index > 5) return *this;
  return InfiniteFloat(std::floor(ToFloat()), 0);
}

// The whole parts below read the number as the float it stands for, which is never above
// it: (1.234, 3) is 1234, (999.99994, 0) is 999.99994.
int32_t InfiniteFloat::FloorToInt() const {
  // The bounds are checked before the cast, as converting a double outside the int range is
  // undefined.
  const double d = std::floor(static_cast<double>(ToFloat()));
  if (d >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (d <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(d);
}

float InfiniteFloat::ToFloat() const {
  return static_cast<float>(ToDouble());
}

double InfiniteFloat::ToDouble() const {
  // An index above 400 gives infinity with the sign of the value. Zero has index 0, so it never
  // meets that infinite factor.
  return value * Pow10(index);
}

uint64_t InfiniteFloat::ToULong() const {
  constexpr uint64_t Max = std::numeric_limits<uint64_t>::max();
  if (value <= 0) return 0;
  if (index < 7) {
    const double d = std::floor(static_cast<double>(ToFloat()));
    return d >= 18446744073709551615.0 ? Max : static_cast<uint64_t>(d);
  }
  auto n = static_cast<uint64_t>(static_cast<float>(value * 1e6));
  // (1.5, 9) starts as 1500000 and is multiplied by 10 three times. As n starts at 1000000 or
  // more, even a huge index reaches the overflow check after a few turns.
  for (int64_t i = 6; i < index; ++i) {
    if (n > Max / 10) return Max;
    n *= 10;
  }
  return n;
}

// t is not clamped, so values outside 0..1 extrapolate.
InfiniteFloat InfiniteFloat::Lerp(const InfiniteFloat& a, const InfiniteFloat& b, float t) {
  return a + (b - a) * t;
}

int64_t InfiniteFloat::Exponent(double* b) const {
  double m = value;
  int64_t e = index;
  // (123.4, 6) gives 1.234 and 8. Below index 0 the mantissa is already under 10 and the loop does
  // nothing.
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
  // Compares the true decimal exponent, not the index: with minIndex 5, (12.3, 3) has exponent 4
  // and is written out as 12,300.0. Beyond this branch isInt has no effect.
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
  // Uses the mantissa and exponent from Exponent, so (123.4, 18) reads 1.2e20 with one decimal.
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
  // These units step by 10^4 while the index steps by 10^3, so the number is split anew: 12 345
  // 678 has e = 7, hence unit 1 and r = 3, and 1.2345678 x 10^3 is cut to 1234.5.
  const auto k = static_cast<uint64_t>(e / 4);
  const int64_t r = e % 4;
  // With 13 units the last one covers exponents up to 51, and the number after the plus sign
  // counts on from there: 10^52 ends in +1.
  if (k >= count)
    return NumberFormat::Fixed(FloatExtentions::Floor(static_cast<float>(b), 2), 2, false) +
           std::string(lastUnit) + "+" + std::to_string(e - (4 * static_cast<int64_t>(count) - 1));
  const double m = std::floor(b * Pow10(r) * 10) * 0.1;
  if (k > 0) return NumberFormat::Fixed(m, 1, false) + std::string(units[k]);
  return NumberFormat::Format(zeroIndexFormat, m);
}
