// Expected values are worked out by hand or with double-precision library maths; those of the
// large powers at 60 digits with mpmath, from the exact float inputs.
#include "framework/text/InfiniteFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// The index must match exactly, since 1500 as (1500, 0) would be the right number in the wrong
// form. The value may differ by 1e-5 of its size, or by 1e-5 outright when it is below 1.
void ExpectIs(const InfiniteFloat& x, double value, int64_t index) {
  EXPECT_EQ(x.Index(), index) << x.Value();
  EXPECT_NEAR(x.Value(), value, 1e-5 * std::max(1.0, std::fabs(value))) << x.Index();
}

// From 1 upwards a number is held as a value in [1, 1000) with an index divisible by three; below
// 1 it has one digit before the point and whatever negative index fits, so 0.05 is (5, -2).
// Results must be brought back to this form: 999e3 + 1e3 carries to (1, 6), and 1e6 - 1e3 drops to
// (999, 3).
TEST(InfiniteFloatTest, ConstructionAndArithmeticGiveTheNormalForm) {
  // The roots need care with the index: half of 3 is no valid index, so the root of (1, 3) is
  // 31.62 at index 0. The root of a negative number gives zero instead of NaN.
  const struct {
    InfiniteFloat x;
    double value;
    int64_t index;
  } cases[] = {
      {InfiniteFloat(1500, 0), 1.5, 3},
      {InfiniteFloat(15, 2), 1.5, 3},
      {InfiniteFloat(0.05f, 0), 5, -2},
      {InfiniteFloat(uint64_t{5000000000}), 5, 9},
      {InfiniteFloat(uint64_t{999}), 999, 0},
      {InfiniteFloat(1.5f, 3) + InfiniteFloat(2, 0), 1.502, 3},
      {InfiniteFloat(1.5f, 3) * InfiniteFloat(2, 3), 3, 6},
      {InfiniteFloat(9, 3) + InfiniteFloat(2, 3), 11, 3},
      {InfiniteFloat(999, 3) + InfiniteFloat(1, 3), 1, 6},
      {InfiniteFloat(1, 6) - InfiniteFloat(1, 3), 999, 3},
      {InfiniteFloat(3, 6) / InfiniteFloat(2, 3), 1.5, 3},
      {InfiniteFloat(2, 0) * 1e12, 2, 12},
      {InfiniteFloat(5, -40) + 1.0f, 1, 0},  // a large float beside a tiny number
      {InfiniteFloat(2, 0).Pow(10), 1.024, 3},
      {InfiniteFloat(2, 0).Pow(-2), 2.5, -1},
      {InfiniteFloat(4, 6).Sqrt(), 2, 3},
      {InfiniteFloat(1, 3).Sqrt(), std::sqrt(1000.0), 0},
      {InfiniteFloat(5, -3).Sqrt(), std::sqrt(0.005) * 100, -2},
      {InfiniteFloat(-4, 0).Sqrt(), 0, 0},
      {InfiniteFloat(1234.5f, 0).Floor(), 1.234, 3},
      {InfiniteFloat::Lerp(InfiniteFloat(0, 0), InfiniteFloat(1, 9), 0.5f), 500, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ExpectIs(c.x, c.value, c.index);
  }
}

TEST(InfiniteFloatTest, FactorialStaysFiniteFarPastDoubleRange) {
  for (uint32_t n : {0u, 1u, 20u, 200u, 1000u}) {
    SCOPED_TRACE(n);
    // lgamma(n + 1) is the natural logarithm of n!, so the expected exponent is found without
    // computing n! itself; 1000! is about 10^2567.6, while a double ends near 10^308.
    const double log10 = std::lgamma(n + 1.0) / std::log(10.0);
    const InfiniteFloat f = InfiniteFloat::Factorial(n);
    const double got = std::log10(f.Value()) + static_cast<double>(f.Index());
    // The tolerance grows with the exponent: for n = 1000 it is about 0.26, which pins the order
    // of magnitude rather than the digits.
    EXPECT_NEAR(got, log10, 1e-4 * std::max(1.0, log10));
  }
}

TEST(InfiniteFloatTest, ComparisonsOrderBySignThenZeroThenSize) {
  // Comparing indexes alone would fail on this list: -5e6 has a large index yet comes first, and
  // 0.05 has index -2 but lies above zero, whose index is 0.
  const InfiniteFloat ascending[] = {
      InfiniteFloat(-5, 6),  InfiniteFloat(-5000, 0), InfiniteFloat(-2, 0), InfiniteFloat(-5, -2),
      InfiniteFloat::Zero(), InfiniteFloat(0.05f, 0), InfiniteFloat(1, 0),  InfiniteFloat(999, 0),
      InfiniteFloat(1, 3),   InfiniteFloat(2, 300),
  };
  // Neighbours are compared in both directions, so operator< and operator> cannot disagree
  // unnoticed.
  for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(ascending[i], ascending[i + 1]);
    EXPECT_GT(ascending[i + 1], ascending[i]);
  }
  EXPECT_LT(InfiniteFloat::Zero(), 0.05f);
  EXPECT_LT(InfiniteFloat(-5000, 0), 1.0f);
  EXPECT_TRUE(InfiniteFloat(1500, 0) == 1500.0f);
}

TEST(InfiniteFloatTest, LogExpAndPowWorkThroughTheExponentWithoutHanging) {
  const InfiniteFloat googol(1, 100);
  EXPECT_NEAR(googol.Log().ToDouble(), 100 * std::log(10.0), 1e-3);
  const InfiniteFloat back = googol.Log().Exp();
  // 100 is not divisible by three, so 1e100 is held as 10 at index 99. A small rounding error to
  // either side of 10 leaves the index alone, which allows the exact check.
  EXPECT_EQ(back.Index(), 99);
  EXPECT_NEAR(back.Value(), 10, 1e-3);
  EXPECT_NEAR(InfiniteFloat(2, 0).Pow(0.5f).ToDouble(), std::sqrt(2.0), 1e-6);
  const InfiniteFloat huge = InfiniteFloat(1, 1000000).Pow(1e6f);  // 10^(10^12)
  EXPECT_EQ(huge.Index(), 999999999999);                           // 10 x 10^999999999999
  EXPECT_NEAR(huge.Value(), 10, 1e-3);
  EXPECT_GT(InfiniteFloat(1, 30).Exp(), InfiniteFloat(1, 1000));  // saturates, no hang
  // The saturation has two ends: a hugely negative exponent gives zero, not the smallest number
  // that can be held.
  EXPECT_EQ(InfiniteFloat(-1, 30).Exp(), InfiniteFloat::Zero());
  // There is no logarithm at or below zero; the call throws instead of handing back an infinity or
  // NaN that would spread through later sums.
  EXPECT_THROW(InfiniteFloat::Zero().Log(), std::domain_error);
  EXPECT_THROW(InfiniteFloat(-3, 0).Log(), std::domain_error);
}

// The mantissa b (1 <= |b| < 10) and the decimal exponent E of a number.
std::pair<double, int64_t> Scientific(const InfiniteFloat& x) {
  double b = x.Value();
  int64_t e = x.Index();
  // A value can reach 999, so this takes at most two steps for a number in normal form: (50,
  // 999999999999999) becomes 5 and 1000000000000000. The sign stays with the mantissa.
  for (; std::fabs(b) >= 10; ++e) b /= 10;
  return {b, e};
}

// Powers whose exponent lies far past double precision keep their mantissa: the whole and the
// fractional part of the decimal exponent are worked out apart.
TEST(InfiniteFloatTest, LargePowersKeepTheirMantissa) {
  // For exp(1e16) the decimal exponent is 4342944819032518.2765, and 10^0.2765 is the mantissa
  // 1.8902. Doubles of that size lie 0.5 apart, so one double could not hold the fraction. For
  // exp(-1e16) the whole part is floored to ...519, leaving 0.7235 and the mantissa 5.29.
  const struct {
    const char* what;
    InfiniteFloat x;
    double b;
    int64_t e;
  } cases[] = {
      {"exp(1e16)", InfiniteFloat(10, 15).Exp(), 1.890215365, 4342944819032518},
      {"exp(-1e16)", InfiniteFloat(-10, 15).Exp(), 5.29040245, -4342944819032519},
      {"exp(123456.7)", InfiniteFloat(123.4567f, 3).Exp(), 3.672380416, 53616},
      {"exp(4.2e18)", InfiniteFloat(4.2f, 18).Exp(), 3.286259258, 1824036741158559046},
      {"exp(2.5)", InfiniteFloat(2.5f, 0).Exp(), 1.218249396, 1},
      {"exp(0.001)", InfiniteFloat(1, -3).Exp(), 1.0010005, 0},
      {"(5e(1e15))^2", InfiniteFloat(5, 1000000000000000).Pow(2.0f), 2.5, 2000000000000001},
      {"7000^1e12", InfiniteFloat(7, 3).Pow(1e12f), 5.43574173, 3845098024264},
      {"1.5e300^3.5", InfiniteFloat(1.5f, 300).Pow(3.5f), 4.133513941, 1050},
      {"2^0.5", InfiniteFloat(2, 0).Pow(0.5f), 1.414213562, 0},
      {"3^-2.5", InfiniteFloat(3, 0).Pow(-2.5f), 6.415002991, -2},
      {"9.99e(1e18 - 1)^0.333", InfiniteFloat(9.99f, 999999999999999999).Pow(0.333f), 6.729461367,
       333000004291534423},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [b, e] = Scientific(c.x);
    EXPECT_EQ(e, c.e);
    // Relative to the expected mantissa, and only two to three times the float epsilon of 1.19e-7,
    // so an error in the fraction of the exponent shows at once.
    EXPECT_NEAR(b, c.b, 3e-7 * c.b);
  }
  const InfiniteFloat big(5, 1000000000000000);
  // A float exponent and a whole one must lead to the same number: 5 squared is 25, so both end at
  // 2.5 with the exponent 2000000000000001.
  const auto [byFloat, e1] = Scientific(big.Pow(2.0f));
  const auto [byInt, e2] = Scientific(big.Pow(2));
  EXPECT_EQ(e1, e2);
  EXPECT_NEAR(byFloat, byInt, 1e-5);
  // Past the 64-bit exponent the result saturates with a warning instead of wrapping.
  EXPECT_EQ(InfiniteFloat(5, 21).Exp().Index(), InfiniteFloat(999.9f, 9223372036854775806).Index());
}

// Zero is (0, 0), above every number below 1 in exponent; adding it keeps that number.
TEST(InfiniteFloatTest, AddingZeroKeepsATinyNumber) {
  // 10^-450 is below the smallest double, so a sum that passes through double or float would lose
  // the number altogether.
  const InfiniteFloat tiny(3, -450);
  for (const InfiniteFloat& sum : {InfiniteFloat::Zero() + tiny, tiny + InfiniteFloat::Zero(),
                                   0.0f + tiny, tiny + 0.0f, tiny - InfiniteFloat::Zero()}) {
    EXPECT_EQ(sum.Index(), -450);
    EXPECT_FLOAT_EQ(sum.Value(), 3);
  }
  // Here returning the other operand as it stands is not enough; its sign has to be turned.
  const InfiniteFloat negative = InfiniteFloat::Zero() - tiny;
  EXPECT_EQ(negative.Index(), -450);
  EXPECT_FLOAT_EQ(negative.Value(), -3);
}

// A whole part is never above the number: 999.99994 floors to 999, not 1000.
TEST(InfiniteFloatTest, WholePartsAreNeverAboveTheNumber) {
  // This is the last float below 1000, so a single rounding before the floor would already give
  // 1000.
  const InfiniteFloat below(999.99994f, 0);
  EXPECT_FLOAT_EQ(below.Floor().ToFloat(), 999);
  EXPECT_EQ(below.FloorToInt(), 999);
  EXPECT_EQ(below.ToULong(), 999u);
  EXPECT_EQ(InfiniteFloat(1.234f, 3).FloorToInt(), 1234);  // the float it stands for is 1234
  // The floor goes towards minus infinity; a plain cast would cut -0.5 to 0.
  EXPECT_EQ(InfiniteFloat(-0.5f, 0).FloorToInt(), -1);
  // Every mantissa just below a whole number, at each exponent the whole parts work through.
  for (float whole : {1.0f, 10.0f, 100.0f, 999.0f}) {
    for (int64_t index : {0, 3, 6}) {
      // nextafter steps to the neighbouring float towards zero: for 1 that is 0.99999994, which at
      // index 3 stands for 999.99994.
      const InfiniteFloat x(std::nextafter(whole, 0.0f), index);
      SCOPED_TRACE(std::to_string(whole) + "e" + std::to_string(index));
      EXPECT_LE(x.Floor().ToFloat(), x.ToFloat());
      EXPECT_LE(static_cast<double>(x.ToULong()), static_cast<double>(x.ToFloat()));
      // At index 3 the results stay below 999000, where each whole number fits a float exactly.
      // Above 2^24 = 16777216 the cast in the check could itself round upwards.
      if (index < 6) {
        EXPECT_LE(static_cast<float>(x.FloorToInt()), x.ToFloat());
      }
    }
  }
}

// Each float and double operator with the big number on either side.
TEST(InfiniteFloatTest, FloatAndDoubleOperatorsOnEitherSide) {
  const InfiniteFloat a(3, 3);  // 3000
  // Subtraction and division have to respect the side: 2 - a is -2998, and 2 / a is 0.000667, held
  // as 6.67 at index -4. The double 2.5e20 makes the index move by more than one step, as in
  // 7.5e23, held as 750 at index 21.
  const struct {
    const char* what;
    InfiniteFloat x;
    double value;
    int64_t index;
  } cases[] = {
      {"a + 2", a + 2.0f, 3.002, 3},
      {"2 + a", 2.0f + a, 3.002, 3},
      {"a - 2", a - 2.0f, 2.998, 3},
      {"2 - a", 2.0f - a, -2.998, 3},
      {"a * 2", a * 2.0f, 6, 3},
      {"2 * a", 2.0f * a, 6, 3},
      {"a / 2", a / 2.0f, 1.5, 3},
      {"2 / a", 2.0f / a, 2.0 / 3 * 10, -4},
      {"a * 2.5e20", a * 2.5e20, 750, 21},
      {"2.5e20 * a", 2.5e20 * a, 750, 21},
      {"a / 2.5e20", a / 2.5e20, 1.2, -17},
      {"2.5e20 / a", 2.5e20 / a, 2.5e20 / 3000 / 1e15, 15},
      {"a * 0.004", a * 0.004, 12, 0},
      {"0.004 / a", 0.004 / a, 0.004 / 3000 * 1e6, -6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectIs(c.x, c.value, c.index);
  }
  // The limits lie half a unit to either side of 3000, so the comparison has to look at the values
  // once the indexes agree.
  EXPECT_LT(a, 3000.5f);
  EXPECT_GT(a, 2999.5f);
}

TEST(InfiniteFloatTest, ConversionsSaturateInsteadOfWrapping) {
  // Five thousand million does not fit in 32 bits, so this also fails if the conversion passes
  // through a 32-bit integer.
  EXPECT_EQ(InfiniteFloat(uint64_t{5000000000}).ToULong(), 5000000000u);
  EXPECT_EQ(InfiniteFloat(1, 30).ToULong(), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(InfiniteFloat(-1, 3).ToULong(), 0u);
  EXPECT_EQ(InfiniteFloat(1234.5f, 0).FloorToInt(), 1234);
  EXPECT_EQ(InfiniteFloat(1, 12).FloorToInt(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(InfiniteFloat(-1, 12).FloorToInt(), std::numeric_limits<int32_t>::min());
  EXPECT_FLOAT_EQ(InfiniteFloat(1.5f, 3).ToFloat(), 1500.0f);
}

TEST(InfiniteFloatTest, TextForms) {
  // ToString turns to an exponent for numbers below 1, while ToStringInt shows their whole part,
  // so 0.05 gives "5.00e-2" and "0". The Chinese units step by four digits but the index by three,
  // so the value has to be shifted: 12345678 is held at index 6 and printed as 1234.5 times 10^4.
  const struct {
    std::string text, expected;
  } cases[] = {
      {InfiniteFloat(1.234f, 3).ToString(), "1.2K"},
      {InfiniteFloat(5, 18).ToString(), "5.0e18"},  // past "Q"
      {InfiniteFloat(12.345f, 9).ToStringInt(1, 3), "12.3B"},
      {InfiniteFloat(999, 0).ToStringInt(1, 3), "999"},
      {InfiniteFloat(1234567, 0).ToStringInt(1, 3), "1.2M"},
      {InfiniteFloat(12.345f, 0).ToString(2, 3), "12.34"},
      {InfiniteFloat(0.05f, 0).ToString(), "5.00e-2"},
      {InfiniteFloat(0.05f, 0).ToStringInt(1, 3), "0"},
      {InfiniteFloat(0.05f, 0).ToString(1, -5), "5.0e-2"},  // no unit below the table
      {InfiniteFloat(12345678, 0).ToChineseNumerals(), "1234.5万"},
      {InfiniteFloat(12.3f, 0).ToChineseNumerals(), "12.3"},
      {InfiniteFloat(1, 12).ToChineseNumerals(), "1.0兆"},
      // Units floor their digit: 1290 is 1.2K, never 1.3K.
      {InfiniteFloat(1.29f, 3).ToString(), "1.2K"},
      {InfiniteFloat(999.99f, 6).ToString(), "999.9M"},
      {InfiniteFloat(1.29f, 3).ToStringInt(1, 3), "1.2K"},
      // Myriads to the last unit of the table, then the last unit with the exponent past it.
      {InfiniteFloat(1.5f, 48).ToChineseNumerals(), "1.5極"},
      {InfiniteFloat(1.5f, 51).ToChineseNumerals(), "1500.0極"},
      {InfiniteFloat(1.5f, 54).ToChineseNumerals(), "1.50極+3"},
      {InfiniteFloat(1.5f, 60).ToChineseNumeralsInt(), "1.50極+9"},
      {InfiniteFloat(9.999f, 57).ToChineseNumerals(), "9.99極+6"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
