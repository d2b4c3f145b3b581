/*
 * Compares three float-to-short-text functions with tables of exact results. Large values get a K
 * or M suffix, surplus digits are cut and not rounded, and infinities are pinned down separately.
 */
#include "framework/text/MathEx.h"

#include <gtest/gtest.h>

#include <limits>

using MyLib::Utility::MathEx;

namespace {

struct Case {
  float value;
  const char* text;
};

TEST(MathExTest, ValueToStringShortensWithOneDecimalWhenItCarriesInformation) {
  // 999999999.0f is already 1000000000 as a float, and with nothing above M it reads 1000M.
  // Negative values are not shortened.
  const Case cases[] = {
      {999, "999"},       {1000, "1K"},    {1500, "1.5K"},      {1234, "1.2K"},
      {999999, "999.9K"}, {1000000, "1M"}, {12345678, "12.3M"}, {999999999.0f, "1000M"},
      {0, "0"},           {-1.5f, "-1.5"}, {-2500, "-2500"},    {2, "2"},
  };
  for (const Case& c : cases) EXPECT_EQ(MathEx::ValueToString(c.value), c.text) << c.value;
}

TEST(MathExTest, ValueToStringF1DropsDigitsInsteadOfRounding) {
  // 1.95f lies just above 1.95, so rounding would give 2. A zero decimal is left out, which turns
  // 3.04 into 3.
  const Case cases[] = {{2.5f, "2.5"}, {3.04f, "3"}, {1.95f, "1.9"}, {10, "10"}, {0.99f, "0.9"}};
  for (const Case& c : cases) EXPECT_EQ(MathEx::ValueToStringF1(c.value), c.text) << c.value;
}

TEST(MathExTest, ValueToIntStringWritesWholeNumbersOnly) {
  const Case cases[] = {
      {999, "999"},      {1500, "1K"}, {999999, "999K"},
      {12345678, "12M"}, {1000, "1K"}, {999.9f, "999"},
  };
  for (const Case& c : cases) EXPECT_EQ(MathEx::ValueToIntString(c.value), c.text) << c.value;
}

TEST(MathExTest, InfinityFloorsToTheLowestWholeNumber) {
  const float inf = std::numeric_limits<float>::infinity();
  // Positive infinity passes the limit for M and keeps that suffix, although its whole part comes
  // out as the lowest int32_t. Negative infinity stays below every limit.
  EXPECT_EQ(MathEx::ValueToIntString(inf), "-2147483648M");
  EXPECT_EQ(MathEx::ValueToIntString(-inf), "-2147483648");
}

}  // namespace
