/*
 * Turns whole numbers into digits and short texts, and makes small random picks. The functions
 * keep no state of their own. Signed comma groups and zero padding come from NumberFormat, while
 * the weighted pick draws from a generator that the caller passes in or that is built for the one
 * call.
 */
#include "framework/text/IntExtensions.h"

#include <algorithm>
#include <array>

#include "engine/core/Random.h"
#include "framework/text/NumberFormat.h"
#include "framework/util/RandomExtensions.h"

int IntExtensions::RandomPlusMinus() {
  return Engine::Random::Range(0, 2) * 2 - 1;
}

// Drops i - 1 digits by division and takes the last one left: PickUp(1234, 2) divides to 123 and
// gives 3. The loop ends once the value is 0, so a huge i stays cheap.
int IntExtensions::PickUp(int64_t value, int i) {
  if (i <= 0) return 0;
  for (int k = 1; k < i && value != 0; ++k) value /= 10;
  return static_cast<int>(value % 10);
}

std::string IntExtensions::ToStringWithDigitCommas(int64_t value) {
  return NumberFormat::GroupDigits(value);
}

std::string IntExtensions::ToTimeString(int value) {
  return NumberFormat::PadZeros(value / 60, 2) + ":" + NumberFormat::PadZeros(value % 60, 2);
}

std::string IntExtensions::ToChineseNumerals(int32_t number) {
  return ToChineseNumerals(static_cast<int64_t>(number));
}

std::string IntExtensions::ToChineseNumerals(int64_t number) {
  static const std::array<const char*, 10> digits = {"",   "一", "二", "三", "四",
                                                     "五", "六", "七", "八", "九"};
  static const std::array<const char*, 4> small = {"", "十", "百", "千"};
  static const std::array<const char*, 5> large = {"", "万", "億", "兆", "京"};
  if (number < 0) return std::to_string(number);
  if (number == 0) return "〇";
  std::string text;
  for (int p = 0;; ++p, number /= 10) {
    const auto c = static_cast<size_t>(number % 10);
    if (p % 4 == 0) {
      // The unit of a four-digit group goes in only when that group is not all zeros, so 100000000
      // reads 一億 with no 万.
      if (number % 10000 > 0) text = large[static_cast<size_t>(p / 4)] + text;
      if (c != 0) text = digits[c] + text;
    } else if (c == 1) {
      // A 1 before 十, 百 or 千 is left unwritten: 10 reads 十, yet 10000 reads 一万.
      text = small[static_cast<size_t>(p % 4)] + text;
    } else if (c != 0) {
      text = std::string(digits[c]) + small[static_cast<size_t>(p % 4)] + text;
    }
    if (number <= 9) break;
  }
  return text;
}

std::string IntExtensions::ToMetricPrefix(uint64_t value, int) {
  static const std::array<const char*, 8> prefixes = {"k", "M", "G", "T", "P", "E", "Z", "Y"};
  // Grouped as unsigned: the value may pass the signed range.
  std::string s = std::to_string(value);
  for (size_t i = s.size(); i > 3; i -= 3) s.insert(i - 3, ",");
  if (s.size() < 4) return s;
  const size_t comma = s.find(',');
  const size_t commas = static_cast<size_t>(std::count(s.begin(), s.end(), ','));
  std::string head = s.substr(0, comma) + "." + s[comma + 1];
  // One comma means thousands: 12345 becomes "12,345", head "12.3", prefix "k".
  return head + prefixes[std::min<size_t>(commas, prefixes.size()) - 1];
}

int IntExtensions::RandomChooseRatio(std::mt19937& rand, std::span<const int> ratioArray) {
  int64_t sum = 0;
  for (int r : ratioArray) sum += r;
  if (sum <= 0) return -1;
  int64_t a = std::uniform_int_distribution<int64_t>(1, sum)(rand);
  for (size_t i = 0; i < ratioArray.size(); ++i) {
    // With weights {2, 0, 3}, draws 1 and 2 give index 0 and draws 3 to 5 give index 2. The draw
    // starts at 1, so a weight of 0 is never picked.
    if (ratioArray[i] >= a) return static_cast<int>(i);
    a -= ratioArray[i];
  }
  return -1;
}

int IntExtensions::RandomChooseRatio(std::span<const int> ratioArray) {
  std::mt19937 rand = RandomExtensions::FromClock();
  return RandomChooseRatio(rand, ratioArray);
}
