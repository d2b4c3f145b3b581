/*
 * Checks the helpers that turn numbers into text, such as durations, grouped digits, Chinese
 * numerals, metric prefixes and composite formats, together with small maths helpers for easing,
 * angles and digits. The tests are tables of inputs with exact expected results and share no
 * state, so they can run in any order. Text rows go through ExpectAll, while numeric results are
 * compared in loops of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "framework/text/FloatExtentions.h"
#include "framework/text/IntExtensions.h"
#include "framework/text/MathEx.h"
#include "framework/text/NumberFormat.h"

using MyLib::Utility::MathEx;

namespace {

// Holds a text that is already formatted: the rows are evaluated before ExpectAll runs, so a
// formatter that throws ends the test before any row of its table is compared.
struct TextCase {
  std::string got;
  std::string expected;
};

void ExpectAll(std::initializer_list<TextCase> cases) {
  // EXPECT_EQ rather than ASSERT_EQ lets the remaining rows run after a mismatch. All rows report
  // the same source line, so the printed texts are what identifies a failing one.
  for (const TextCase& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(NumberTextTest, StopwatchAndClockTexts) {
  // 83.456 splits into 1 minute, 23 seconds and 456 thousandths; hours appear only once there are
  // any. Whole days are dropped, so 90000 seconds, or 25 hours, reads as 01:00'00.
  ExpectAll({
      {FloatExtentions::ToTimeString(83.456f), "01'23\"456"},
      {FloatExtentions::ToTimeString(3723.5f), "01:02'03\"500"},
      {FloatExtentions::ToTimeString(90000), "01:00'00\"000"},
      {FloatExtentions::ToTimeString(-83.456f), "-01'-23\"-456"},  // sign and padded magnitude
      {FloatExtentions::ToTimerString(5), "05"},
      {FloatExtentions::ToTimerString(65), "01:05"},
      {FloatExtentions::ToTimerString(3605), "01:00:05"},
  });
  // Converting NaN or an out-of-range float to an integer is undefined in C++, and 1e20 exceeds
  // even 64 bits, so these inputs have to be refused before the conversion.
  EXPECT_THROW(FloatExtentions::ToTimeString(std::nanf("")), std::invalid_argument);
  EXPECT_THROW(FloatExtentions::ToTimeString(1e20f), std::invalid_argument);
  EXPECT_THROW(FloatExtentions::ToTimerStringJ(-1e20f), std::invalid_argument);
}

TEST(NumberTextTest, DurationTextsWithUnitWords) {
  // The flag of ToTimeStringJ decides whether zero parts are shown: 3600 gives one hour alone or
  // with 00 minutes and 00 seconds. An empty day word folds days into hours, hence 24 hours for
  // 86400. Timers round up, so 59.2 shows a full minute; with the last flag true they show the
  // whole seconds plus one, so 60 reads as 1 minute 01.
  ExpectAll({
      {FloatExtentions::ToTimeStringJ(0, false), "0秒"},
      {FloatExtentions::ToTimeStringJ(86400, false), "1日"},
      {FloatExtentions::ToTimeString(86400, "秒", "分", "時間", "", false), "24時間"},
      {FloatExtentions::ToTimeStringJ(3661, false), "1時間01分01秒"},
      {FloatExtentions::ToTimeStringJ(3600, false), "1時間"},
      {FloatExtentions::ToTimeStringJ(3601, false), "1時間01秒"},
      {FloatExtentions::ToTimeStringJ(3600, true), "1時間00分00秒"},
      {FloatExtentions::ToTimerStringJ(59.2f), "1分00秒"},
      {FloatExtentions::ToTimerString(90, "秒", "分", "時間", "日", false), "2分"},
      {FloatExtentions::ToTimerString(0.2f, "秒", "分", "時間", "日", false), "1秒"},
      {FloatExtentions::ToTimerString(59.5f, "秒", "分", "時間", "日", true), "60秒"},
      {FloatExtentions::ToTimerString(60, "秒", "分", "時間", "日", true), "1分01秒"},
  });
}

TEST(NumberTextTest, FloorAndEasings) {
  EXPECT_FLOAT_EQ(FloatExtentions::Floor(1.27f, 1), 1.2f);
  // Floors towards minus infinity at the given decimal, so -1.21 moves away from zero to -1.3.
  EXPECT_FLOAT_EQ(FloatExtentions::Floor(-1.21f, 1), -1.3f);
  EXPECT_FLOAT_EQ(FloatExtentions::Floor(-1.5f, 0), -2.0f);
  using F = float (*)(float);
  // The value at 0.5 tells the curves apart: an ease-in of power n gives 0.5^n, such as 0.125 for
  // cubic, and the ease-out gives 1 minus that. The in-out curves are symmetric and all pass
  // through 0.5.
  const struct {
    F f;
    double half;
  } curves[] = {
      {FloatExtentions::EaseInQuadratic, 0.25},
      {FloatExtentions::EaseOutQuadratic, 0.75},
      {FloatExtentions::EaseInOutQuadratic, 0.5},
      {FloatExtentions::EaseInCubic, 0.125},
      {FloatExtentions::EaseOutCubic, 0.875},
      {FloatExtentions::EaseInOutCubic, 0.5},
      {FloatExtentions::EaseInQuartic, 0.0625},
      {FloatExtentions::EaseOutQuartic, 0.9375},
      {FloatExtentions::EaseInOutQuartic, 0.5},
      {FloatExtentions::EaseInQuintic, 0.03125},
      {FloatExtentions::EaseOutQuintic, 0.96875},
      {FloatExtentions::EaseInOutQuintic, 0.5},
      {FloatExtentions::EaseInSinusoidal, 1 - std::sqrt(0.5)},
      {FloatExtentions::EaseOutSinusoidal, std::sqrt(0.5)},
      {FloatExtentions::EaseInOutSinusoidal, 0.5},
      {FloatExtentions::EaseInCircular, 1 - std::sqrt(0.75)},
      {FloatExtentions::EaseOutCircular, std::sqrt(0.75)},
      {FloatExtentions::EaseInOutCircular, 0.5},
  };
  for (size_t i = 0; i < std::size(curves); ++i) {
    // Function pointers have no readable name, so the position in the table identifies the curve
    // that failed.
    SCOPED_TRACE(i);
    EXPECT_NEAR(curves[i].f(0), 0, 1e-6);
    EXPECT_NEAR(curves[i].f(1), 1, 1e-6);
    EXPECT_NEAR(curves[i].f(0.5f), curves[i].half, 1e-6);
  }
}

TEST(NumberTextTest, WholeNumberTexts) {
  // Chinese numerals omit the one before ten, hundred and thousand but keep it before ten thousand
  // and up, so 11000 has it once. Metric prefixes cut digits instead of rounding, so 999999 stays
  // 999.9k and never reads 1000.0k.
  ExpectAll({
      {IntExtensions::ToStringWithDigitCommas(1234567), "1,234,567"},
      {IntExtensions::ToStringWithDigitCommas(0), "0"},
      {IntExtensions::ToStringWithDigitCommas(-1234), "-1,234"},
      {MathEx::MoneyString(999999999), "999,999,999"},
      {IntExtensions::ToTimeString(3600), "60:00"},
      {IntExtensions::ToTimeString(-61), "-01:-01"},
      {IntExtensions::ToChineseNumerals(0), "〇"},
      {IntExtensions::ToChineseNumerals(-5), "-5"},
      {IntExtensions::ToChineseNumerals(10), "十"},
      {IntExtensions::ToChineseNumerals(111), "百十一"},
      {IntExtensions::ToChineseNumerals(1000), "千"},
      {IntExtensions::ToChineseNumerals(10000), "一万"},
      {IntExtensions::ToChineseNumerals(11000), "一万千"},
      {IntExtensions::ToChineseNumerals(12345), "一万二千三百四十五"},
      {IntExtensions::ToChineseNumerals(100000000), "一億"},
      {IntExtensions::ToChineseNumerals(20000010), "二千万十"},
      {IntExtensions::ToChineseNumerals(int64_t{10000000000000000}), "一京"},
      {IntExtensions::ToMetricPrefix(999), "999"},
      {IntExtensions::ToMetricPrefix(1000), "1.0k"},
      {IntExtensions::ToMetricPrefix(1050), "1.0k"},
      {IntExtensions::ToMetricPrefix(1999), "1.9k"},
      {IntExtensions::ToMetricPrefix(12345), "12.3k"},
      {IntExtensions::ToMetricPrefix(999999), "999.9k"},
      {IntExtensions::ToMetricPrefix(1234567), "1.2M"},
      {IntExtensions::ToMetricPrefix(std::numeric_limits<uint64_t>::max()), "18.4E"},
  });
  // Positions count from 1 at the last digit, so position 3 of 12345 is 3. Position 0 and
  // positions past the number give 0, and a negative number gives negative digits.
  const struct {
    int64_t value;
    int i, digit;
  } digits[] = {{12345, 0, 0}, {12345, 1, 5}, {12345, 3, 3}, {12345, 9, 0}, {-12345, 2, -4}};
  for (const auto& d : digits) EXPECT_EQ(IntExtensions::PickUp(d.value, d.i), d.digit);
  // In C++ -3 % 2 is -1, so a test for a remainder of 1 would miss negative odd numbers.
  EXPECT_TRUE(IntExtensions::IsOdd(-3));
  EXPECT_TRUE(IntExtensions::IsEven(-4));
  EXPECT_FALSE(IntExtensions::IsEven(-3));
}

TEST(NumberTextTest, AnglesAndDigits) {
  // Whole turns are removed until the angle lies within -180 to 180. Both ends are allowed: 180
  // and -180 stay as they are, while 540 comes out as -180.
  const struct {
    float in, out;
  } angles[] = {{190, -170}, {-190, 170}, {540, -180}, {180, 180}, {-180, -180}, {725, 5}};
  for (const auto& a : angles) EXPECT_FLOAT_EQ(MathEx::NormalizedAngle(a.in), a.out) << a.in;
  // Zero points up and angles grow counterclockwise, so right is -90 and left is 90. The zero
  // vector has no direction and is defined as 0.
  EXPECT_NEAR(MathEx::VectorToAngle({1, 0}), -90, 1e-4);
  EXPECT_NEAR(MathEx::VectorToAngle({0, 1}), 0, 1e-4);
  EXPECT_NEAR(MathEx::VectorToAngle({-1, 0}), 90, 1e-4);
  EXPECT_EQ(MathEx::VectorToAngle({0, 0}), 0);
  // The second point lies straight above the first, which is 0 degrees; the offset of 30 is then
  // subtracted.
  EXPECT_NEAR(MathEx::PointToAngle({1, 1}, {1, 5}, 30), -30, 1e-4);
  // Zero counts as one digit, and so does any negative number: -500 gives 1, not 3.
  const struct {
    int64_t value;
    int digits;
  } counts[] = {{0, 1}, {-500, 1}, {9, 1}, {10, 2}, {999, 3}, {1000, 4}};
  for (const auto& c : counts) EXPECT_EQ(MathEx::Digit(c.value), c.digits) << c.value;
}

// Rounding has to work on the exact binary value. In the last row doubles lie 0.5 apart, so
// 4503599627370494.5 is a true tie and must go up to ...495.
TEST(NumberTextTest, CompositeFormats) {
  // D pads the digits without counting the sign, so -1 with D2 is -01. Doubled braces stand for
  // literal ones, which leaves {0} as the placeholder in the last row.
  ExpectAll({
      {NumberFormat::Format("LEVEL {0:N0}", int64_t{1234567}), "LEVEL 1,234,567"},
      {NumberFormat::Format("{0:D3}", int64_t{7}), "007"},
      {NumberFormat::Format("{0:D2}", int64_t{-1}), "-01"},
      {NumberFormat::Format("{0:#,0}", int64_t{-1234567}), "-1,234,567"},
      {NumberFormat::Format("{0:F1}", 2.26), "2.3"},
      {NumberFormat::Format("{0:N2}", 12345.678), "12,345.68"},
      {NumberFormat::Format("{{{0}}}", 0.8), "{0.8}"},
  });
  // An exact tie rounds away from zero, as number format texts do; a value that only looks like
  // a tie (2.675 is 2.67499999... as a double) rounds by its true digits.
  ExpectAll({
      {NumberFormat::Format("{0:F0}", 2.5), "3"},
      {NumberFormat::Format("{0:F0}", 3.5), "4"},
      {NumberFormat::Format("{0:F0}", -2.5), "-3"},
      {NumberFormat::Format("{0:F0}", 0.5), "1"},
      {NumberFormat::Format("{0:F2}", 0.125), "0.13"},
      {NumberFormat::Format("{0:F2}", 2.675), "2.67"},
      {NumberFormat::Format("{0:F1}", 0.25f), "0.3"},
      {NumberFormat::Format("{0:F1}", 0.35), "0.3"},
      {NumberFormat::Format("{0:N0}", 1234.5), "1,235"},
      {NumberFormat::Format("{0:N1}", 2.45f), "2.5"},
      {NumberFormat::Format("{0:#,0}", 2.5), "3"},
      {NumberFormat::Fixed(4503599627370494.5, 0, false), "4503599627370495"},
  });
  // With one argument only index 0 exists. An index past it and an unsupported format letter both
  // throw instead of leaving the placeholder in the text.
  EXPECT_THROW(NumberFormat::Format("{1}", int64_t{1}), std::invalid_argument);
  EXPECT_THROW(NumberFormat::Format("{0:X}", int64_t{1}), std::invalid_argument);
}

}  // namespace
