#pragma once
/// \file
/// Time texts from a number of seconds, flooring to decimal places, easing curves.
/// Seconds are taken to the nearest whole millisecond (halves away from zero);
/// a negative time gives negative parts, each written as a sign and its padded
/// magnitude (-01). NaN and times beyond ±922337203685 s throw std::invalid_argument.
#include <cstdint>
#include <string>

class FloatExtentions {
 public:
  static constexpr float Epsilon = 1.192093e-7f;

  // [hh:]mm'ss"fff; whole days are dropped.
  static std::string ToTimeString(float f);
  static std::string ToTimeString(float f, const std::string& secondsStr,
                                  const std::string& minutesStr, const std::string& hoursStr,
                                  const std::string& daysStr, bool isFull);
  // [[hh:]mm:]ss; whole days are dropped.
  static std::string ToTimerString(float f);
  // Countdown: every value shown is one more than the time's part.
  static std::string ToTimerString(float f, const std::string& secondsStr,
                                   const std::string& minutesStr, const std::string& hoursStr,
                                   const std::string& daysStr, bool isFull);
  static std::string ToTimeStringJ(float f, bool isFull);
  static std::string ToTimerStringJ(float f);

  // Cut down towards minus infinity to `i` decimals, in single precision.
  static float Floor(float f, uint32_t i);

  static float EaseInQuadratic(float t);
  static float EaseOutQuadratic(float t);
  static float EaseInOutQuadratic(float t);
  static float EaseInCubic(float t);
  static float EaseOutCubic(float t);
  static float EaseInOutCubic(float t);
  static float EaseInQuartic(float t);
  static float EaseOutQuartic(float t);
  static float EaseInOutQuartic(float t);
  static float EaseInQuintic(float t);
  static float EaseOutQuintic(float t);
  static float EaseInOutQuintic(float t);
  static float EaseInSinusoidal(float t);
  static float EaseOutSinusoidal(float t);
  static float EaseInOutSinusoidal(float t);
  static float EaseInCircular(float t);
  static float EaseOutCircular(float t);
  static float EaseInOutCircular(float t);
};
