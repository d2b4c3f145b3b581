// Expected values are worked out by hand or with double-precision library maths.
#include "framework/text/InfiniteFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// The index must match exactly. The value may be off by 1e-5 of its size, or by a flat 1e-5 when
// it is below 1, so 999 allows about 0.01. A failure of either half prints the other.
void ExpectIs(const InfiniteFloat& x, double value, int64_t index) {
  EXPECT_EQ(x.Index(), index) << x.Value();
  EXPECT_NEAR(x.Value(), value, 1e-5 * std::max(1.0, std::fabs(value))) << x.Index();
}

TEST(InfiniteFloatTest, ConstructionAndArithmeticGiveTheNormalForm) {
  // A number is value x 10^index. From 1 upward the index is a multiple of three and the value
  // lies in 1 to 1000: 15 x 10^2 becomes 1.5 x 10^3, and 999 + 1 thousands carry over to 1 x 10^6.
  // Below 1 the index moves in single steps, so 0.05 is 5 x 10^-2. The root of a negative number
  // is expected to be zero.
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
    // 200! and 1000! overflow a double, so the comparison is made on logarithms: lgamma(n + 1) is
    // ln(n!), and dividing by ln(10) gives the base-10 logarithm. For 1000! that is about 2567.6.
    const double log10 = std::lgamma(n + 1.0) / std::log(10.0);
    const InfiniteFloat f = InfiniteFloat::Factorial(n);
    // The same logarithm from the result's two halves, since log10(value x 10^index) is
    // log10(value) + index.
    const double got = std::log10(f.Value()) + static_cast<double>(f.Index());
    EXPECT_NEAR(got, log10, 1e-4 * std::max(1.0, log10));
  }
}

TEST(InfiniteFloatTest, ComparisonsOrderBySignThenZeroThenSize) {
  // Among negatives the larger size comes first, so -5 x 10^6 is below -5000, which is below -2.
  // Comparing the index without the sign would turn that half around.
  const InfiniteFloat ascending[] = {
      InfiniteFloat(-5, 6),  InfiniteFloat(-5000, 0), InfiniteFloat(-2, 0), InfiniteFloat(-5, -2),
      InfiniteFloat::Zero(), InfiniteFloat(0.05f, 0), InfiniteFloat(1, 0),  InfiniteFloat(999, 0),
      InfiniteFloat(1, 3),   InfiniteFloat(2, 300),
  };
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
  // Exp undoes Log. 100 is not a multiple of three, so 10^100 comes back as 10 x 10^99.
  const InfiniteFloat back = googol.Log().Exp();
  EXPECT_EQ(back.Index(), 99);
  EXPECT_NEAR(back.Value(), 10, 1e-3);
  EXPECT_NEAR(InfiniteFloat(2, 0).Pow(0.5f).ToDouble(), std::sqrt(2.0), 1e-6);
  const InfiniteFloat huge = InfiniteFloat(1, 1000000).Pow(1e6f);  // 10^(10^12)
  EXPECT_EQ(huge.Index(), 999999999999);                           // 10 x 10^999999999999
  EXPECT_NEAR(huge.Value(), 10, 1e-3);
  EXPECT_GT(InfiniteFloat(1, 30).Exp(), InfiniteFloat(1, 1000));  // saturates, no hang
  // At the other extreme a hugely negative exponent gives exactly zero, not a tiny remainder.
  EXPECT_EQ(InfiniteFloat(-1, 30).Exp(), InfiniteFloat::Zero());
  // Zero and negative numbers have no logarithm and are reported as a domain error.
  EXPECT_THROW(InfiniteFloat::Zero().Log(), std::domain_error);
  EXPECT_THROW(InfiniteFloat(-3, 0).Log(), std::domain_error);
}

TEST(InfiniteFloatTest, ConversionsSaturateInsteadOfWrapping) {
  EXPECT_EQ(InfiniteFloat(uint64_t{5000000000}).ToULong(), 5000000000u);
  // 10^30 is above the uint64_t maximum of about 1.8 x 10^19, so it stops at that maximum, while
  // negatives stop at 0. The int32_t conversions below are held at both ends the same way.
  EXPECT_EQ(InfiniteFloat(1, 30).ToULong(), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(InfiniteFloat(-1, 3).ToULong(), 0u);
  EXPECT_EQ(InfiniteFloat(1234.5f, 0).FloorToInt(), 1234);
  EXPECT_EQ(InfiniteFloat(1, 12).FloorToInt(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(InfiniteFloat(-1, 12).FloorToInt(), std::numeric_limits<int32_t>::min());
  EXPECT_FLOAT_EQ(InfiniteFloat(1.5f, 3).ToFloat(), 1500.0f);
}

TEST(InfiniteFloatTest, TextForms) {
  // Surplus digits are cut, not rounded: 12.345f with two decimals gives 12.34, and 12345678 is
  // 1234.5678万, shown as 1234.5万. The Latin suffixes go up in steps of 10^3 and the Chinese ones
  // in steps of 10^4. A number too large or too small for a suffix falls back to an exponent, as
  // in 5.0e18.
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
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
