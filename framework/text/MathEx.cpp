/*
 * Shortens numbers to K and M texts, brings angles into one range and supplies the random keys for
 * shuffling. The short texts scale the value first and then cut it with floor, so digits are
 * dropped before printing can round them up. The angle functions build on each other: points
 * become a vector, the vector an angle, and the angle is normalized last.
 */
#include "framework/text/MathEx.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numbers>

#include "framework/text/NumberFormat.h"

namespace MyLib::Utility {

namespace {

constexpr float Million = 1000000.0f;
constexpr float Thousand = 1000.0f;

// ⌊x⌋ as a 32-bit whole number. Infinity (and NaN) read as the lowest value, as
// the platform's conversion gives; finite values beyond the range saturate.
int32_t FloorToInt(float x) {
  const float f = std::floor(x);
  if (!std::isfinite(f)) return std::numeric_limits<int32_t>::min();
  // The largest int32_t has no exact float, so the test uses 2^31; casting a float at or past it
  // would be undefined.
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

// Works on whole tenths: 1.58 gives 15, which prints as 1.5, while 2.04 gives 20, a multiple of
// 10, and prints as 2. Floor goes downward, so -1.25 gives -1.3.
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

float MathEx::NormalizedAngle(float value) {
  if (value >= -180.0f && value <= 180.0f) return value;
  float x = value + 180.0f;
  // Shifted by 180, the angle wraps into 0..360 and is shifted back: 270 becomes 450, then 90,
  // then -90.
  x -= std::floor(x / 360.0f) * 360.0f;
  return std::clamp(x, 0.0f, 360.0f) - 180.0f;
}

glm::vec3 MathEx::NormalizedAngle(const glm::vec3& value) {
  return {NormalizedAngle(value.x), NormalizedAngle(value.y), NormalizedAngle(value.z)};
}

float MathEx::VectorToAngle(const glm::vec2& vec, float origin) {
  // Compares the squared length, so vectors shorter than 1e-5 count as zero and give 0 whatever
  // the origin.
  if (glm::dot(vec, vec) < 1e-10f) return 0;
  glm::vec2 v = vec;
  if (glm::length(v) > 1e-5f) v = glm::normalize(v);
  const float degrees = std::atan2(v.y, v.x) * (180.0f / std::numbers::pi_v<float>);
  return NormalizedAngle(degrees - 90.0f - origin);
}

float MathEx::PointToAngle(const glm::vec2& from, const glm::vec2& to, float origin) {
  return VectorToAngle(to - from, origin);
}

int MathEx::Digit(int64_t value) {
  int digits = 1;
  for (; value >= 10; value /= 10) ++digits;
  return digits;
}

std::string MathEx::MoneyString(int64_t value) {
  return NumberFormat::GroupDigits(value);
}

std::array<uint64_t, 2> MathEx::RandomKey() {
  // Each thread seeds its own generator once, so calls need no lock.
  thread_local std::mt19937_64 source{std::random_device{}()};
  return {source(), source()};
}

}  // namespace MyLib::Utility
