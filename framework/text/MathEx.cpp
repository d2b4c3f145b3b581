#include "framework/text/MathEx.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace MyLib::Utility {

namespace {

constexpr float Million = 1000000.0f;
constexpr float Thousand = 1000.0f;

// ⌊x⌋ as a 32-bit whole number. Infinity (and NaN) read as the lowest value, as
// the platform's conversion gives; finite values beyond the range saturate.
int32_t FloorToInt(float x) {
  const float f = std::floor(x);
  if (!std::isfinite(f)) return std::numeric_limits<int32_t>::min();
  if (f >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (f < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(f);
}

// One digit after the separator of the current C locale.
std::string FixedOne(float x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(x));
  return buf;
}

}  // namespace

std::string MathEx::ValueToStringF1(float value) {
  const float a = std::floor(value * 10.0f);
  // fmod of an infinity is NaN, which is "not a multiple" as well.
  if (std::fmod(a, 10.0f) != 0.0f) return FixedOne(a / 10.0f);
  return std::to_string(FloorToInt(value));
}

std::string MathEx::ValueToString(float value) {
  if (value >= Million) return ValueToStringF1(value / Million) + "M";
  if (value >= Thousand) return ValueToStringF1(value / Thousand) + "K";
  return ValueToStringF1(value);
}

std::string MathEx::ValueToIntString(float value) {
  if (value >= Million) return std::to_string(FloorToInt(value / Million)) + "M";
  if (value >= Thousand) return std::to_string(FloorToInt(value / Thousand)) + "K";
  return std::to_string(FloorToInt(value));
}

}  // namespace MyLib::Utility
